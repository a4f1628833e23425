#pragma once
// XMLSerializerUltil: a registered component type's serialized fields as an XML text, and
// back. The root element is named after the type's registered name; each field that can be
// written back (numbers, flags, texts, vectors, colours, enumerations and arrays of them) is
// one child element named after the field, in registration order. Resource and object
// reference fields mean something only inside their file and are left out; they keep their
// defaults when read back. Texts are element text; other kinds say theirs in a `kind`
// attribute, so that a reader needs no schema:
//
//   <MyParticle>
//     <minSpeed kind="number">1.5</minSpeed>
//     <tint kind="array"><item kind="number">1</item>...</tint>
//   </MyParticle>

#include <memory>
#include <string>
#include <typeindex>

#include "platform/engine/core/Component.h"

namespace BeatFramework {

class XMLSerializerUltil {
public:
    /// `data`'s fields as XML text; "" (logged) when T is not a registered type.
    template <class T>
    static std::string SerializeXML(const T& data) {
        return SerializeComponent(data, typeid(T));
    }
    /// A new T with the fields of `xmldoc`; fields the text leaves out keep their defaults.
    /// nullptr (logged, and in `error` when given) for text that is not XML, a root element
    /// of another type, an unknown field or a value of the wrong kind.
    template <class T>
    static std::unique_ptr<T> DeserializeXML(const std::string& xmldoc,
                                             std::string* error = nullptr) {
        std::unique_ptr<engine::Component> c = DeserializeComponent(xmldoc, typeid(T), error);
        return std::unique_ptr<T>(static_cast<T*>(c.release()));
    }

    static std::string SerializeComponent(const engine::Component& data, std::type_index type);
    static std::unique_ptr<engine::Component> DeserializeComponent(const std::string& xmldoc,
                                                                   std::type_index type,
                                                                   std::string* error = nullptr);
};

}  // namespace BeatFramework

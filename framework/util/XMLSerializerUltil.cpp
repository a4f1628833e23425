/*
 * Turns a registered component into XML text and back, driven by the field list its type has in
 * the TypeRegistry. Writing asks each writable field for a Value and WriteValue stores it as an
 * element under a root named after the type; reading checks that root, rebuilds each Value with
 * ReadValue and hands it to the field's read function. The `kind` attribute links the two
 * directions, so a kind added to one must be added to the other. Reading is all or nothing: the
 * first error is logged and no component is returned.
 */
#include "framework/util/XMLSerializerUltil.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <charconv>
#include <optional>
#include <sstream>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/resources/Value.h"

namespace BeatFramework {
namespace {

using engine::Value;

constexpr const char* kKind = "kind";

void WriteValue(pugi::xml_node node, const Value& v) {
    if (v.isNull()) {
        node.append_attribute(kKind) = "null";
    } else if (v.isBool()) {
        node.append_attribute(kKind) = "bool";
        node.text() = v.AsBool() ? "true" : "false";
    } else if (v.isNumber()) {
        node.append_attribute(kKind) = "number";
        // The shortest text that reads back as the same double.
        node.text() = fmt::format("{}", v.AsDouble()).c_str();
    } else if (v.isString()) {
        // A string gets no `kind` attribute; ReadValue takes an element without one as text.
        node.text() = v.AsString().c_str();
    } else if (v.isArray()) {
        node.append_attribute(kKind) = "array";
        for (const Value& item : v.items()) WriteValue(node.append_child("item"), item);
    } else {
        node.append_attribute(kKind) = "object";
        for (const auto& [key, member] : v.members())
            WriteValue(node.append_child(key.c_str()), member);
    }
}

// Rebuilds one value, calling itself for nested ones. On failure it returns nothing and fills
// `err`; `where` grows by a name at each level, so the message holds the full path to the bad
// element.
std::optional<Value> ReadValue(pugi::xml_node node, const std::string& where, std::string& err) {
    const std::string kind = node.attribute(kKind).as_string("text");
    const std::string text = node.text().as_string();
    if (kind == "text") return Value::String(text);
    if (kind == "null") return Value{};
    if (kind == "bool") {
        if (text == "true" || text == "false") return Value::Bool(text == "true");
        err = where + ": '" + text + "' is not true or false";
        return std::nullopt;
    }
    if (kind == "number") {
        double d = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
        // The number must use up the whole text: for "12px" the parser stops after 12, `end` falls
        // short and the value is refused.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            err = where + ": '" + text + "' is not a number";
            return std::nullopt;
        }
        return Value::Number(d);
    }
    if (kind == "array" || kind == "object") {
        std::vector<Value> items;
        std::vector<std::pair<std::string, Value>> members;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::optional<Value> v = ReadValue(child, where + "/" + child.name(), err);
            if (!v) return std::nullopt;
            // Array items are taken by position, whatever their element is called; in an object
            // the element name is the key.
            if (kind == "array")
                items.push_back(std::move(*v));
            else
                members.emplace_back(child.name(), std::move(*v));
        }
        return kind == "array" ? Value::Array(std::move(items)) : Value::Object(std::move(members));
    }
    err = where + ": unknown kind '" + kind + "'";
    return std::nullopt;
}

}  // namespace

std::string XMLSerializerUltil::SerializeComponent(const engine::Component& data,
                                                   std::type_index type) {
    const engine::ComponentType* t = engine::TypeRegistry::Find(type);
    if (!t) {
        engine::Log::Error("XML: the type {0} is not registered; nothing is written", type.name());
        return "";
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(t->name.c_str());
    for (const engine::ComponentType::Field& field : t->fields)
        if (field.write) WriteValue(root.append_child(field.name.c_str()), field.write(data));
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::unique_ptr<engine::Component> XMLSerializerUltil::DeserializeComponent(
    const std::string& xmldoc, std::type_index type, std::string* error) {
    std::string err;
    // Common exit for errors. The message is logged before it is moved into `error`, which may be
    // null and is left untouched on success.
    auto fail = [&](std::string why) -> std::unique_ptr<engine::Component> {
        engine::Log::Error("XML: {0}", why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    const engine::ComponentType* t = engine::TypeRegistry::Find(type);
    if (!t) return fail(std::string("the type ") + type.name() + " is not registered");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xmldoc.data(), xmldoc.size());
    if (!parsed)
        return fail(fmt::format("{0}: not XML ({1} at byte {2})", t->name, parsed.description(),
                                parsed.offset));
    const pugi::xml_node root = doc.document_element();
    if (t->name != root.name())
        return fail(
            fmt::format("the root element <{0}> is not the type {1}", root.name(), t->name));

    std::unique_ptr<engine::Component> component = t->create();
    engine::LoadContext ctx;
    ctx.where = t->name + " XML";
    // The elements in the text decide which fields are read. A field with no element keeps the
    // value it got from create().
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        const engine::ComponentType::Field* field = nullptr;
        for (const auto& f : t->fields)
            if (f.name == name && f.write) field = &f;
        if (!field) return fail(fmt::format("{0} has no written field '{1}'", t->name, name));
        const std::string where = t->name + "/" + name;
        std::optional<Value> value = ReadValue(child, where, err);
        // ReadValue has already put the path into `err`, while a message from the field's read
        // function gets it added on the next line. On either exit the half-filled component is
        // destroyed.
        if (!value) return fail(err);
        if (!field->read(*component, *value, ctx, err)) return fail(where + ": " + err);
    }
    return component;
}

}  // namespace BeatFramework

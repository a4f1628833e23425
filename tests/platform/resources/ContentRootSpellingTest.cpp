// A content folder is indexed by the paths below it, however the folder itself is spelled.

#include <gtest/gtest.h>

#include "platform/engine/resources/Resources.h"
#include "support/TempContent.h"

namespace {

TEST(ContentRootSpelling, AFolderWithATrailingSlashOrDotPartsGivesTheSamePaths) {
    TempContent content;
    content.WriteText("UI/panel.json", "{}");
    content.WriteText("Sound/Beats/Gym/gym_01.txt", "x");
    const std::string plain = content.root().string();
    for (const std::string& root : {plain, plain + "/", plain + "/./", plain + "/UI/.."}) {
        SCOPED_TRACE(root);
        engine::Resources::Reset();
        engine::Resources::AddRoot(root);
        EXPECT_EQ(engine::Resources::ListPaths(""),
                  (std::vector<std::string>{"Sound/Beats/Gym/gym_01", "UI/panel"}));
    }
    engine::Resources::Reset();
}

}  // namespace

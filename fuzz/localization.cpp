// Localization/Text/<language>: "key|text" lines; every text is then formatted with an
// argument and decoded for drawing, as the game does with it.
#include "engine/ui/Utf8.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/LocalizationFile.h"
#include "game/core/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    auto texts = parseLocalizationText(fuzz::asText(data, size), "Localization/Text/Fuzz");
    for (const auto& [key, text] : texts) {
        std::string shown = formatWithOneValue(text, FormatValue(12), key);
        (void)decodeUtf8(shown);
        (void)formatWithOneValue(text, FormatValue(2.5), key);
    }
    return 0;
}

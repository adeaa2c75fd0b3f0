/*
 * Settles the code page that a subcommand reads codes through, keeping beside it whether the user
 * chose it, so that the default can be refused for a font that names a page of its own.
 */
#include "vtfont/encoding_option.h"

#include <optional>

EncodingOption encoding_option(const ParsedArguments& arguments, const std::string& usage) {
    std::string name = "ISO-8859-1";
    bool given = false;
    for (const auto& [option, value] : arguments.options)
        if (option == "encoding") name = value, given = true;
    const std::optional<CodePage> page = code_page(name);
    // The last line reads *page unchecked, so usage_error must not return here.
    if (!page) usage_error(usage, "'%s' is no encoding iconv knows", name.c_str());
    return {*page, given};
}

CodePage page_of_own_codes(const EncodingOption& encoding, const BitmapFont& font,
                           const std::string& file) {
    if (!encoding.given && !font.code_page.empty())
        work_failure(file,
                     "its glyphs have codes, not characters, in the code page it names, %s: "
                     "give --encoding %s",
                     font.code_page.c_str(), font.code_page.c_str());
    return encoding.page;
}

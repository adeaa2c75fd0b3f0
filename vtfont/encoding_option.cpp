#include "vtfont/encoding_option.h"

#include <optional>

EncodingOption encoding_option(const ParsedArguments& arguments, const std::string& usage) {
    std::string name = "ISO-8859-1";
    bool given = false;
    for (const auto& [option, value] : arguments.options)
        if (option == "encoding") name = value, given = true;
    const std::optional<CodePage> page = code_page(name);
    if (!page) usage_error(usage, "'%s' is no encoding iconv knows", name.c_str());
    return {*page, given};
}

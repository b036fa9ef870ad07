/*
 * Reads a table of dialogue cases, one to a line, into DialogueCase values. read_dialogue_cases
 * gathers each line, skips empty ones and those starting with #, and lets fields_of split the rest
 * at the bars. Escapes are kept while splitting and trimming and are decoded by unescape only
 * afterwards, so that an escaped bar or blank survives both. A name or escape that is not known
 * throws, so a mistyped table stops the reading.
 */
#include "dialogue_cases.h"

#include <cstdlib>
#include <stdexcept>

namespace {

std::string trimmed(const std::string &text)
{
    // Only blanks are trimmed, and a field of nothing but blanks becomes empty.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

char escaped(char code)
{
    switch (code) {
    case 's':
        return ' ';
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case 'v':
        return '\v';
    case 'f':
        return '\f';
    case '\\':
    case '|':
        return code;
    default:
        throw std::invalid_argument(std::string("unknown escape \\") + code);
    }
}

std::string unescape(const std::string &field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(field.substr(i + 2, 2), nullptr, 16));
            // With the loop's own step this passes all four characters, as in \xd6.
            i += 3;
        } else if (field[i] == '\\' && i + 1 < field.size()) {
            out += escaped(field[++i]);
        } else if (field[i] == '{') {
            // A repeat such as {62*0} gives 62 zeros: the count stands between the brace and the
            // star, and the one character after the star is repeated as it is.
            const std::size_t star = field.find('*', i);
            out.append(std::stoul(field.substr(i + 1, star - i - 1)), field[star + 1]);
            i = star + 2;  // the closing brace
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<std::string> fields_of(const std::string &line)
{
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            // Both characters of an escape are copied together, so the bar in "a\|b" does not end
            // the field.
            fields.back() += line.substr(i++, 2);
        } else if (line[i] == '|') {
            fields.emplace_back();
        } else {
            fields.back() += line[i];
        }
    }
    for (std::string &field : fields) {
        field = trimmed(field);
    }
    return fields;
}

RunStatus ending_named(const std::string &name)
{
    for (int i = 0; i < run_status_count(); ++i) {
        const auto status = static_cast<RunStatus>(i);
        // The table spells an ending as name_of does, so a renamed status needs its rows changed
        // too.
        if (name == name_of(status)) {
            return status;
        }
    }
    throw std::invalid_argument("no ending named " + name);
}

}  // namespace

std::vector<DialogueCase> read_dialogue_cases(const char *path)
{
    std::vector<DialogueCase> cases;
    std::FILE *table = std::fopen(path, "r");
    if (table == nullptr) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    std::string line;
    // The character is held in an int so that EOF differs from every byte.
    for (int c = std::getc(table); c != EOF; c = std::getc(table)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty() && line[0] != '#') {
            const std::vector<std::string> f = fields_of(line);
            // at throws when a row has too few fields. An empty value field becomes '\0' and an
            // empty level 0, for cases without an answer.
            const std::string value = unescape(f.at(4));
            cases.push_back({f.at(0), unescape(f.at(1)), std::stoi(f.at(2)), ending_named(f.at(3)),
                             value.empty() ? '\0' : value[0], f.at(5).empty() ? 0 : std::stoi(f.at(5)),
                             unescape(f.at(6))});
        }
        line.clear();
    }
    std::fclose(table);
    return cases;
}

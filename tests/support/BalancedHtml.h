// A check that a generated HTML page is well formed in the ways the reports promise: every
// element that is opened is closed, and every "<" starts a tag, a comment or the doctype.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

inline size_t CountOccurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

inline testing::AssertionResult IsBalanced(const std::string& page)
{
    for (const char* element :
         {"table", "tr", "td", "span", "b", "html", "head", "body", "title", "style"}) {
        const std::string open = std::string("<") + element;
        const size_t opened =
            CountOccurrences(page, open + ">") + CountOccurrences(page, open + " ");
        const size_t closed = CountOccurrences(page, std::string("</") + element + ">");
        if (opened != closed)
            return testing::AssertionFailure()
                   << element << ": " << opened << " opened, " << closed << " closed";
    }
    static const std::regex stray("<(?![a-zA-Z/!])");
    if (std::regex_search(page, stray))
        return testing::AssertionFailure() << "a '<' that starts no tag";
    return testing::AssertionSuccess();
}

#include "engine/core/JsonRead.h"

namespace eng {
namespace {

struct TooDeep {};

template <class Json>
std::optional<Json> parseLimited(std::string_view text, std::string& error) {
    // The parser itself keeps its nesting on the heap; only the value it builds is at risk, and
    // the callback stops it before one level too many exists.
    typename Json::parser_callback_t refuseDeep = [](int depth, typename Json::parse_event_t event,
                                                     Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= kJsonMaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text, refuseDeep);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error) {
    return parseLimited<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> parseOrderedJson(std::string_view text, std::string& error) {
    return parseLimited<nlohmann::ordered_json>(text, error);
}

}  // namespace eng

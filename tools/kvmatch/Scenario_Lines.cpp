// A scenario file read into its lines before any of them runs: each line's number, the weather it holds
// in and its command. A file with a "weathers" line runs once in each of them; a line "rain: run 9"
// holds in the rain only. The rules of these lines are checked here, so that a file that breaks one
// fails with its line numbers before it plays anything.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include "Scenario.h"

namespace kvmatch {

namespace {

// By the numbers the "weather" line takes.
const char* const kWeatherNames[] = {"clear", "rain", "snow"};

int WeatherByName(const std::string& name) {
    for (int w = 0; w < static_cast<int>(sizeof kWeatherNames / sizeof kWeatherNames[0]); ++w)
        if (name == kWeatherNames[w]) return w;
    return -1;
}

std::string Unknown(const std::string& name) { return "unknown weather \"" + name + "\" (clear, rain or snow)"; }

}  // namespace

const char* WeatherName(int weather) { return kWeatherNames[weather]; }

ScenarioLines ReadScenarioLines(const std::string& text) {
    ScenarioLines file;
    std::vector<std::pair<int, std::string>> errors;
    auto fail = [&errors](int number, const std::string& why) { errors.emplace_back(number, why); };
    int weathersLine = 0;
    std::vector<int> weatherLines;  // the lines that set a weather by number
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string verb;
        if (!(in >> verb)) continue;
        int weather = -1;
        if (verb.back() == ':') {
            const std::string name = verb.substr(0, verb.size() - 1);
            weather = WeatherByName(name);
            if (weather < 0) {
                fail(number, Unknown(name));
                continue;
            }
            line.erase(0, line.find(':') + 1);
            line.erase(0, line.find_first_not_of(" \t"));
            in.clear();
            in.str(line);
            if (!(in >> verb)) {
                fail(number, "nothing after \"" + name + ":\"");
                continue;
            }
        }
        if (verb == "weather") weatherLines.push_back(number);
        if (verb == "weathers") {
            if (weather >= 0) fail(number, "the weathers line holds in every weather");
            if (weathersLine)
                fail(number, "a second weathers line (the first is line " + std::to_string(weathersLine) + ")");
            std::vector<int> listed;
            for (std::string name; in >> name;) {
                const int w = WeatherByName(name);
                if (w < 0)
                    fail(number, Unknown(name));
                else if (std::find(listed.begin(), listed.end(), w) != listed.end())
                    fail(number, name + " twice in the weathers line");
                else
                    listed.push_back(w);
            }
            if (listed.empty()) fail(number, "the weathers line names no weather");
            if (!weathersLine) {
                weathersLine = number;
                file.weathers = listed;
            }
        }
        file.lines.push_back({number, weather, line});
    }
    const std::vector<int>& runs = file.weathers;
    for (const ScenarioLine& l : file.lines) {
        if (l.weather < 0) continue;
        if (!weathersLine)
            fail(l.number, std::string("a line for ") + WeatherName(l.weather) + " needs a weathers line in the file");
        else if (std::find(runs.begin(), runs.end(), l.weather) == runs.end())
            fail(l.number, std::string(WeatherName(l.weather)) + " is not one of the weathers of line " +
                               std::to_string(weathersLine));
    }
    // Each run's weather is the weathers line's; a weather set by number would undo it.
    if (weathersLine)
        for (int number : weatherLines) fail(number, "a file with a weathers line sets no weather of its own");
    std::stable_sort(
        errors.begin(), errors.end(),
        [](const std::pair<int, std::string>& a, const std::pair<int, std::string>& b) { return a.first < b.first; });
    for (const auto& e : errors) std::printf("FAIL line %d: %s\n", e.first, e.second.c_str());
    file.failures = static_cast<int>(errors.size());
    return file;
}

}  // namespace kvmatch

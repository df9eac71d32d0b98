// The question for a data source, when a connect string names none.
//
// The driver manager asks the user to pick one of its data sources. Here the question
// goes to the program that FEATPLOT_DATA_SOURCE_PROMPT names (read once at load): it
// is started with the data-source names as its arguments and answers with the name
// picked on the first line of its output; no name, or an exit status other than 0,
// cancels. Without the setting, or when it is not a full path, every such question
// counts as cancelled. The program is given names only, never a connect string.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace featplot {

std::optional<std::string> run_prompt_program(const std::string& program,
                                              const std::vector<std::string>& sources);

// Points the process's data-source question at the program of the setting.
void install_data_source_prompt_from_environment();

}  // namespace featplot

// hoopduel: the program's entry point.
#include <cstdio>
#include <cstdlib>

#include "app/application.hpp"
#include "app/options.hpp"
#include "app/tools/tool_commands.hpp"

int main(int argc, char** argv) {
  auto parsed = hoopduel::app::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  if (!parsed.options->command.empty()) return hoopduel::app::RunToolCommand(*parsed.options);
  // The page's program never exits; a sanitized build frees everything, so that the leak check at exit sees only
  // what the game itself lost.
#if defined(__EMSCRIPTEN__) || defined(__SANITIZE_ADDRESS__)
  hoopduel::app::Application app(std::move(*parsed.options));
  return app.Run();
#else
  int status = 0;
  {
    hoopduel::app::Application app(std::move(*parsed.options));
    status = app.Run();
    app.LeaveSceneToProcessEnd();
  }
  std::fflush(nullptr);
  std::_Exit(status);
#endif
}

// hoopduel: the program's entry point.
#include "app/application.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
  auto parsed = hoopduel::app::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  hoopduel::app::Application app(std::move(*parsed.options));
  return app.Run();
}

// The memory floor of any SDL program: a window with a renderer, cleared and presented for a few hundred
// frames, nothing loaded. bench/memory_flat.sh measures the game's peaks against its peak (kept apart from
// hoopduel_bench: .cc, not .cpp).
#include <SDL.h>

int main(int argc, char** argv) {
  static_cast<void>(argc);
  static_cast<void>(argv);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) return 1;
  for (int i = 0; i < 300; ++i) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

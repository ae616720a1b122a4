#pragma once
// The application the engine runs: the game derives its delegate from this and the program's
// main hands it to runApplication().
namespace engine {

struct GLContextAttrs {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* getInstance();

  // Creates the view, sets up the director and runs the first scene; false stops the program.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
  virtual void initGLContextAttrs() {}

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  // Launches and runs the main loop until it ends; `maxFrames` 0 means no limit. Returns the
  // process exit code.
  int run(unsigned long long maxFrames = 0);
};

}  // namespace engine

// The GNOME Files extension, run by Python against a stand-in of Files' extension interface:
// the menu it builds for a selection and the command an item runs.
#include "shellext/NautilusExtension.h"
#include "shellext/Process.h"

#include "ShellHome.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Just enough of gi.repository for the extension: menu items record their labels, submenus
// and activation handlers.
constexpr const char* kFakeRepository = R"(
class GObject:
    class GObject:
        pass

class _Nautilus:
    class MenuProvider:
        pass

    class Menu:
        def __init__(self):
            self.items = []

        def append_item(self, item):
            self.items.append(item)

    class MenuItem:
        def __init__(self, name, label, tip):
            self.label, self.tip, self.submenu, self.handler = label, tip, None, None

        def set_submenu(self, submenu):
            self.submenu = submenu

        def connect(self, signal, handler, *data):
            self.handler = (handler, data)

Nautilus = _Nautilus
)";

// Prints the menu of the paths given (or of the background of the one folder after "bg"), one
// item a line, and activates the item whose label is in $ACTIVATE.
constexpr const char* kDriver = R"(
import importlib.util, os, sys
location = importlib.util.spec_from_file_location("quorvane", sys.argv[1])
extension = importlib.util.module_from_spec(location)
location.loader.exec_module(extension)

class Location:
    def __init__(self, path): self.path = path
    def get_path(self): return self.path

class Info:
    def __init__(self, path): self.location = Location(path)
    def get_location(self): return self.location

provider = extension.QuorvaneMenuProvider()
if sys.argv[2] == "bg":
    items = provider.get_background_items(Info(sys.argv[3]))
else:
    items = provider.get_file_items([Info(path) for path in sys.argv[2:]])

def show(items, depth):
    for item in items:
        print("  " * depth + item.label)
        if item.label == os.environ.get("ACTIVATE"):
            handler, data = item.handler
            handler(item, *data)
        if item.submenu:
            show(item.submenu.items, depth + 1)
show(items, 0)
)";

// Runs the generated extension under python3 with a minimal gi package written into the temporary
// home. The fixture writes that package, the driver script and the extension text, then points
// PYTHONPATH at the package so the extension's imports resolve to it. Menu() starts the driver on
// a selection and returns the printed menu tree. Through Recorded(), the test also sees what an
// activated item ran.
class NautilusExtensionTest : public CShellHomeTest {
protected:
    NautilusExtensionTest()
    {
        fs::create_directories(m_home / "python/gi/repository");
        // gi itself needs only a require_version that accepts anything; the menu classes come from
        // gi.repository below.
        std::ofstream(m_home / "python/gi/__init__.py") << "def require_version(name, version):\n"
                                                           "    pass\n";
        std::ofstream(m_home / "python/gi/repository/__init__.py") << kFakeRepository;
        std::ofstream(m_home / "driver.py") << kDriver;
        // The extension under test is the text generated for the built tool's path, and the driver
        // loads it from this file.
        std::ofstream(m_home / "quorvane.py") << NautilusExtensionSource(QUORVANE_SHELL_TOOL);
        // Overwriting PYTHONPATH makes python3 find the gi package written above, and the
        // destructor unsets it so later tests do not inherit it.
        setenv("PYTHONPATH", (m_home / "python").c_str(), 1);
    }
    ~NautilusExtensionTest() override { unsetenv("PYTHONPATH"); }

    std::string Menu(const Lines& arguments, const std::string& activate = "")
    {
        // ACTIVATE is always set, empty by default, so the item chosen in one call never carries
        // over to the next.
        setenv("ACTIVATE", activate.c_str(), 1);
        // The driver takes the extension file first, then either the selected paths or "bg" and
        // one folder.
        Lines argv = {"python3", m_home / "driver.py", m_home / "quorvane.py"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::string output;
        // A failing driver, such as one that raises a Python exception, fails the test here, and
        // its output is still returned for comparison.
        EXPECT_EQ(RunProgram(argv, &output), 0);
        return output;
    }
};

TEST_F(NautilusExtensionTest, ShowsTheLiveMenuAndRunsTheChosenItem)
{
    if (FindExecutable("python3").empty())
        GTEST_SKIP() << "python3 is not installed";
    // A leading dash and quotes in the name check that the item passes the path as one argument,
    // never as an option or as split words.
    const std::string left = m_home / "-left \"one\".txt";
    const std::string right = m_home / "right.txt";
    std::ofstream(left) << "l";
    std::ofstream(right) << "r";

    EXPECT_EQ(Menu({right}, "Select Left File"), "Quorvane\n  Select Left File\n  Compare to...\n");
    // The first call chose right.txt as the left file, so the menu now offers to compare to it,
    // and activating Text compares it with itself in text mode.
    EXPECT_EQ(Menu({right}, "Text"), "Quorvane\n  Compare to \"right.txt\"\n"
                                     "  Compare to \"right.txt\" in\n    Text\n    Hex\n"
                                     "  Select Left File\n  Compare to...\n");
    EXPECT_EQ(Recorded(), (Lines{"-c", right, right, "-t:text"}));
    // With two files selected, Compare starts the program on both in the order given, with no mode
    // switch.
    Menu({left, right}, "Compare");
    EXPECT_EQ(Recorded(), (Lines{"-c", left, right}));
    EXPECT_EQ(Menu({"bg", m_home.Path()}), "") << "background clicks are off by default";
}

} // namespace

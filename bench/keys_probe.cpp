// What a keystroke costs in the real window (scripts/bench-keys.sh): sends keys to a running
// program's window through XTest, waits for the repaint they cause (XDamage on that window) and for
// the program to fall quiet again, and takes the program's CPU time over the key from the scheduler's
// counters of all its threads (/proc/PID/task/*/schedstat). Prints one line per key: its kind and
// the microseconds of program time, then the median, 99th percentile and maximum of each kind.
//
// Usage: keys_probe [--unmeasured] PID ROUNDS KIND=KEYSYM[,KIND=KEYSYM...]
//   The list of keys is sent ROUNDS times, each key alone, once the program is quiet; a key whose
//   repaint does not come within two seconds is reported and ends the run with status 1. The
//   program's window is waited for (30 s). --unmeasured sends the keys the same way and prints
//   nothing: it brings the cursor where the keys to time start.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds all threads of `pid` have run on a CPU.
long long ProcessRunNs(int pid)
{
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(dir.c_str());
  if (!d) return -1;
  long long sum = 0;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream f(dir + "/" + e->d_name + "/schedstat");
    long long ns = 0;
    if (f >> ns) sum += ns;
  }
  closedir(d);
  return sum;
}

long CardinalProperty(Display* dpy, Window w, Atom prop)
{
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  long v = -1;
  if (XGetWindowProperty(dpy, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
      data && n == 1 && format == 32)
    v = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return v;
}

// The largest viewable window whose _NET_WM_PID is `pid`.
Window FindWindow(Display* dpy, Window w, Atom pidAtom, int pid, int& bestArea)
{
  Window best = 0;
  XWindowAttributes a;
  if (XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && CardinalProperty(dpy, w, pidAtom) == pid &&
      a.width * a.height > bestArea) {
    best = w;
    bestArea = a.width * a.height;
  }
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n; ++i)
      if (Window c = FindWindow(dpy, children[i], pidAtom, pid, bestArea)) best = c;
    if (children) XFree(children);
  }
  return best;
}

// Takes the damage events that have come; true when there was any.
bool DrainDamage(Display* dpy, int damageEvent, Damage damage)
{
  bool any = false;
  while (XPending(dpy)) {
    XEvent ev;
    XNextEvent(dpy, &ev);
    if (ev.type == damageEvent + XDamageNotify) any = true;
  }
  if (any) XDamageSubtract(dpy, damage, None, None);
  return any;
}

// Waits until neither a repaint nor program time has come for `quiet`; returns the program time
// then. A key's work has ended when both stopped.
long long WaitQuiet(Display* dpy, int damageEvent, Damage damage, int pid, std::chrono::milliseconds quiet)
{
  long long last = ProcessRunNs(pid);
  auto since = Clock::now();
  const auto limit = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    XSync(dpy, False);
    const bool damaged = DrainDamage(dpy, damageEvent, damage);
    const long long now = ProcessRunNs(pid);
    if (damaged || now != last) {
      last = now;
      since = Clock::now();
    } else if (Clock::now() - since >= quiet) {
      break;
    }
  }
  return last;
}

double Percentile(std::vector<double> v, double p)
{
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

} // namespace

int main(int argc, char** argv)
{
  const bool measured = !(argc > 1 && std::strcmp(argv[1], "--unmeasured") == 0);
  if (!measured) {
    --argc;
    ++argv;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: keys_probe [--unmeasured] PID ROUNDS KIND=KEYSYM[,KIND=KEYSYM...]\n");
    return 2;
  }
  const int pid = std::atoi(argv[1]);
  const int rounds = std::atoi(argv[2]);
  std::vector<std::pair<std::string, std::string>> keys;
  for (char* tok = std::strtok(argv[3], ","); tok; tok = std::strtok(nullptr, ",")) {
    const char* eq = std::strchr(static_cast<const char*>(tok), '=');
    if (!eq) return 2;
    keys.emplace_back(std::string(tok, static_cast<size_t>(eq - tok)), std::string(eq + 1));
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "keys_probe: no display\n");
    return 1;
  }
  int damageEvent, damageError, xtEvent, xtError, xtMajor, xtMinor;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError) ||
      !XTestQueryExtension(dpy, &xtEvent, &xtError, &xtMajor, &xtMinor)) {
    std::fprintf(stderr, "keys_probe: the display has no DAMAGE or XTEST extension\n");
    return 1;
  }
  Window win = 0;
  for (int i = 0; i < 300 && !win; ++i) {
    int area = 0;
    win = FindWindow(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_WM_PID", False), pid, area);
    if (!win) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!win) {
    std::fprintf(stderr, "keys_probe: no window of process %d\n", pid);
    return 1;
  }
  const Damage damage = XDamageCreate(dpy, win, XDamageReportNonEmpty);
  // The program's window takes the keys, as a click on it would give it the focus.
  XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
  XSync(dpy, False);
  WaitQuiet(dpy, damageEvent, damage, pid, std::chrono::milliseconds(300));

  std::map<std::string, std::vector<double>> byKind;
  std::vector<std::string> order;
  for (int round = 0; round < rounds; ++round) {
    for (const auto& [kind, keysym] : keys) {
      const KeySym sym = XStringToKeysym(keysym.c_str());
      const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
      if (!code) {
        std::fprintf(stderr, "keys_probe: no key for %s\n", keysym.c_str());
        return 2;
      }
      const long long before = WaitQuiet(dpy, damageEvent, damage, pid, std::chrono::milliseconds(60));
      XTestFakeKeyEvent(dpy, code, True, CurrentTime);
      XTestFakeKeyEvent(dpy, code, False, CurrentTime);
      XFlush(dpy);
      // The key's repaint first, so that a key that is slow to start is not taken as quiet.
      const auto limit = Clock::now() + std::chrono::seconds(2);
      bool repainted = false;
      while (!repainted && Clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        XSync(dpy, False);
        repainted = DrainDamage(dpy, damageEvent, damage);
      }
      if (!repainted) {
        std::fprintf(stderr, "keys_probe: %s (%s) was not repainted within 2 s\n", kind.c_str(), keysym.c_str());
        return 1;
      }
      const long long after = WaitQuiet(dpy, damageEvent, damage, pid, std::chrono::milliseconds(60));
      const double ms = static_cast<double>(after - before) / 1e6;
      if (!measured) continue;
      if (!byKind.count(kind)) order.push_back(kind);
      byKind[kind].push_back(ms);
      std::printf("key %-10s %8.3f ms\n", kind.c_str(), ms);
    }
  }
  if (!measured) return 0;
  std::printf("%-10s %6s %8s %8s %8s %8s\n", "kind", "keys", "median", "p99", "max", ">8ms");
  for (const std::string& kind : order) {
    const std::vector<double>& v = byKind[kind];
    const long over = std::count_if(v.begin(), v.end(), [](double ms) { return ms > 8.0; });
    std::printf("%-10s %6zu %8.3f %8.3f %8.3f %8ld\n", kind.c_str(), v.size(), Percentile(v, 0.5), Percentile(v, 0.99),
                *std::max_element(v.begin(), v.end()), over);
  }
  XDamageDestroy(dpy, damage);
  XCloseDisplay(dpy);
  return 0;
}

// xframes: the frames a program's window puts on an X screen, seen from
// outside through the X DAMAGE extension, so that they include everything a
// frame costs up to the picture on the screen (the buffer swap too).
//
//     xframes [--settle S] [--seconds N] [--first-only] [--content-row Y] -- program [arguments...]
//
// Starts the program, takes the first top-level window it maps (at least
// 200 by 200), and reports on standard output, one "key value" line each:
//   first_frame_s       from the start of the program to its window's first frame
//   first_frame_cpu_s   processor time the program took until then (all its
//                       threads; less swayed by other load than the wall time)
//   content_frame_s, content_frame_cpu_s, content_frame_main_cpu_s
//                       with --content-row: the same for the first frame whose
//                       row Y holds more than one colour (a window that draws
//                       its frame first and its content after it: the row
//                       crosses the content, where the frame alone is one colour),
//                       and the processor time of the program's main thread alone
//   frames, span_s      frames counted over N seconds (default 10), S seconds
//                       (default 3) after the first frame
//   frames_per_s, interval_ms_median, interval_ms_p90, interval_ms_max
//   cpu_s               processor time of the program (all its threads) over the span
// With --first-only it stops after the first frame. Then it ends the program.
// Mapping a window damages it too, with the server's fill: damage after which
// the whole window is still one colour is not counted as a frame (before this
// the first frame was the window's mapping, not its first picture). Damage
// that comes within 2 ms of the one before is the same frame. Status 2 when
// no window shows within 120 s or the X server has no DAMAGE.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Options {
    double settle = 3;
    double span = 10;
    bool firstOnly = false;
    int contentRow = -1;
    std::vector<char *> command;
};

std::optional<Options> parse(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string arg = argv[i];
        if (arg == "--first-only")
            options.firstOnly = true;
        else if (arg == "--content-row" && i + 1 < argc)
            options.contentRow = std::atoi(argv[++i]);
        else if ((arg == "--settle" || arg == "--seconds") && i + 1 < argc)
            (arg == "--settle" ? options.settle : options.span) = std::atof(argv[++i]);
        else
            return std::nullopt;
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty())
        return std::nullopt;
    options.command.push_back(nullptr);
    return options;
}

// Processor time of a process and all its threads, or of its main thread
// alone, from /proc.
double cpuSeconds(pid_t pid, bool mainThread = false)
{
    const std::string process = "/proc/" + std::to_string(pid);
    std::ifstream file(mainThread ? process + "/task/" + std::to_string(pid) + "/stat" : process + "/stat");
    std::string text; // one line
    std::getline(file, text);
    const auto close = text.rfind(')'); // the name in brackets may hold spaces
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int k = 3; k <= 15 && fields >> field; ++k) {
        if (k == 14)
            utime = std::stoull(field);
        if (k == 15)
            stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

class Watcher {
public:
    Watcher() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~Watcher() { xcb_disconnect(connection_); }

    bool ready()
    {
        if (xcb_connection_has_error(connection_))
            return false;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            return false;
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        return true;
    }

    // Waits for the next event until `deadline`; false when the time is up.
    bool next(Clock::time_point deadline, Clock::time_point &when, bool &frame)
    {
        frame = false;
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                when = Clock::now();
                handle(event, frame);
                free(event);
                if (frame)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_))
                return false;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, int(std::min<long long>(left.count(), 100)));
        }
    }

    bool watching() const { return window_ != XCB_NONE; }

    // Whether the window shows one colour all over (or along its row `row`):
    // the server's fill of a window just mapped, before the program has
    // drawn into it, is one colour.
    bool oneColour(int row = -1)
    {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr);
        if (!g)
            return false;
        const uint16_t width = g->width;
        const uint16_t height = row < 0 ? g->height : 1;
        const bool inside = row < g->height;
        free(g);
        if (!inside)
            return false;
        const auto y = static_cast<int16_t>(std::max(row, 0));
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, y, width, height, ~0u),
            nullptr);
        if (!image)
            return false;
        const uint8_t *bytes = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        const int pixel = 4; // the 24-bit visuals of the screens this runs on store 32 bits a pixel
        bool same = length >= pixel;
        for (int i = pixel; same && i + pixel <= length; i += pixel)
            same = std::memcmp(bytes, bytes + i, 3) == 0;
        free(image);
        return same;
    }

private:
    void handle(xcb_generic_event_t *event, bool &frame)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY && !watching()) {
            auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (map->override_redirect)
                return;
            xcb_get_geometry_reply_t *g =
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, map->window), nullptr);
            const bool big = g && g->width >= 200 && g->height >= 200;
            free(g);
            if (!big)
                return;
            window_ = map->window;
            damage_ = xcb_generate_id(connection_);
            xcb_damage_create(connection_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection_);
        } else if (type == damageEvent_ && watching()) {
            // Take the damage away, so that the next drawing reports again.
            xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
            xcb_flush(connection_);
            frame = drawn_ || (drawn_ = !oneColour());
        }
    }

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
    xcb_damage_damage_t damage_ = XCB_NONE;
    uint8_t damageEvent_ = 0;
    bool drawn_ = false; // once the window has shown a picture, every damage is a frame
};

void end(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(100'000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: xframes [--settle S] [--seconds N] [--first-only] -- program [arguments...]\n");
        return 2;
    }
    Watcher watcher;
    if (!watcher.ready()) {
        std::fprintf(stderr, "xframes: no X server with the DAMAGE extension (is DISPLAY set?)\n");
        return 2;
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(options->command[0], options->command.data());
        std::perror("xframes: cannot start the program");
        _exit(127);
    }

    Clock::time_point when;
    bool frame = false;
    const auto givenUp = start + std::chrono::seconds(120);
    while (watcher.next(givenUp, when, frame) && !frame) {
    }
    if (!frame) {
        std::fprintf(stderr, "xframes: the program showed no frame within 120 s\n");
        end(child);
        return 2;
    }
    std::printf("first_frame_s %.3f\nfirst_frame_cpu_s %.2f\n", seconds(when - start), cpuSeconds(child));
    if (options->contentRow >= 0) {
        bool content = !watcher.oneColour(options->contentRow);
        while (!content && watcher.next(givenUp, when, frame))
            content = frame && !watcher.oneColour(options->contentRow);
        if (!content) {
            std::fprintf(stderr, "xframes: the program showed no content within 120 s\n");
            end(child);
            return 2;
        }
        std::printf("content_frame_s %.3f\ncontent_frame_cpu_s %.2f\ncontent_frame_main_cpu_s %.2f\n",
                    seconds(when - start), cpuSeconds(child), cpuSeconds(child, true));
    }
    if (options->firstOnly) {
        end(child);
        return 0;
    }

    // Frames before the span only settle; the span starts at a fixed time.
    const auto spanStart = when + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options->settle));
    const auto spanEnd = spanStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options->span));
    while (watcher.next(spanStart, when, frame)) {
    }
    const double cpuBefore = cpuSeconds(child);
    std::vector<Clock::time_point> frames;
    while (watcher.next(spanEnd, when, frame)) {
        if (frames.empty() || when - frames.back() >= std::chrono::milliseconds(2))
            frames.push_back(when);
    }
    const double cpu = cpuSeconds(child) - cpuBefore;
    end(child);

    std::vector<double> intervals;
    for (std::size_t i = 1; i < frames.size(); ++i)
        intervals.push_back(seconds(frames[i] - frames[i - 1]) * 1000);
    std::printf("frames %zu\nspan_s %.3f\nframes_per_s %.1f\n", frames.size(), options->span,
                double(frames.size()) / options->span);
    std::printf("interval_ms_median %.1f\ninterval_ms_p90 %.1f\ninterval_ms_max %.1f\n", percentile(intervals, 0.5),
                percentile(intervals, 0.9), percentile(intervals, 1.0));
    std::printf("cpu_s %.2f\n", cpu);
    return 0;
}

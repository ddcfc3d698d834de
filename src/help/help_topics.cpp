/*
 * Carries out the help commands over the shared HelpSystem: showing a topic, the status table,
 * reindexing, reinitialising and listing. Files are visited in the order gui, cmd, sys, usr, and
 * records left null by a release are skipped. Long output pauses through UiHooks until Enter.
 */
#include "help/help_topics.h"

#include "core/context.h"
#include "help/about_text.h"
#include "help/help_file.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Topic text pauses after every 24th line; a topic of exactly 23 lines pauses after its last.
void printTopicLines(UiHooks& ui, const std::vector<std::string>& lines) {
  const std::size_t n = lines.size();
  for (std::size_t i = 1; i <= n; ++i) {
    ui.showText(lines[i - 1]);
    if (n >= 23 && (i % 24 == 0 || (n == 23 && i == 23))) ui.waitForEnter();
  }
}

// Counts the lines of a listing and pauses whenever the count reaches a multiple of one line
// less than a page.
class PagedCounter {
 public:
  PagedCounter(UiHooks& ui, int start) : ui_(ui), count_(start) {}
  void show(std::string_view line) {
    ui_.showText(line);
    ++count_;
    // With 24 lines per page a pause comes every 23 counted lines; a page size of one or less
    // turns pausing off.
    int page = ui_.linesPerPage - 1;
    if (page > 0 && count_ % page == 0) ui_.waitForEnter();
  }

 private:
  UiHooks& ui_;
  int count_;
};

std::string topicLabel(const HelpTopic& topic) {
  return topic.isCmd ? topic.name : topic.name + "*";
}

}  // namespace

bool showHelp(Context& context, std::string_view request, HelpSource which) {
  if (which == HelpSource::kAll && lowerCased(request) == "about") {
    for (std::string_view line : kAboutText) context.ui.showText(line);
    return true;
  }
  for (std::size_t i = 0; i < kHelpFileCount; ++i) {
    // A single file is chosen by index plus one, so kGui selects files[0] and kUsr files[3].
    if (which != HelpSource::kAll && static_cast<std::size_t>(which) != i + 1) continue;
    HelpFile* file = helpSystem(context).files[i].get();
    if (file == nullptr) continue;
    int count = 0;
    // A graphical topic (negative count) or a failed lookup moves the search on to the next file,
    // so the first command-line match in file order is shown.
    if (file->findTopic(request, count) != HelpStatus::kSuccess || count < 0) continue;
    printTopicLines(context.ui, file->text());
    return true;
  }
  return false;
}

void helpStatus(Context& context) {
  UiHooks& ui = context.ui;
  ui.showText("                      STATUS");
  ui.showText("            ------------------------------");
  ui.showText(" FILE       AT STARTUP      RECENT          MESSAGE");
  ui.showText(" -------------------------------------------------------------------------");
  for (std::size_t i = 0; i < kHelpFileCount; ++i) {
    std::string line = " " + std::string(kHelpFileNames[i]) + "  " +
                       std::string(helpStatusName(helpSystem(context).statusAtStartup[i]));
    if (const HelpFile* file = helpSystem(context).files[i].get()) {
      line += "  " + std::string(helpStatusName(file->status())) + "  " + file->message();
    }
    ui.showText(line);
  }
}

void reindexHelp(Context& context, std::string_view word) {
  const std::string which = lowerCased(word);
  static constexpr std::array<std::string_view, kHelpFileCount> kWords = {"gui", "cmd", "sys",
                                                                          "usr"};
  for (std::size_t i = 0; i < kHelpFileCount; ++i) {
    // A word that names no file and is not all reindexes nothing and only prints the status table.
    if (which != "all" && which != kWords[i]) continue;
    HelpFile* file = helpSystem(context).files[i].get();
    if (file == nullptr) continue;
    if (file->generateIndex() != HelpStatus::kSuccess) {
      context.ui.showError(file->path() + " - " + file->message());
      continue;
    }
    context.ui.showText(" " + file->path() + " - " + file->message());
    // After a successful reindex the new index is loaded, and its outcome replaces the message
    // shown in the status table below.
    file->loadIndex();
  }
  context.ui.showText("");
  helpStatus(context);
}

void reinitializeHelp(Context& context) {
  context.ui.showText(" Reinitializing help system...");
  context.ui.showText("");
  releaseHelpSystem(helpSystem(context));
  initHelpSystem(helpSystem(context), context.options);
  helpStatus(context);
}

void listHelpTopics(Context& context) {
  UiHooks& ui = context.ui;
  ui.showText("Help topics listed by file. * indicates a topic accessible");
  ui.showText("only by the graphical version of the program.");
  // Starts at 2 for the two heading lines already shown.
  PagedCounter listing(ui, 2);
  for (std::size_t i = 0; i < kHelpFileCount; ++i) {
    listing.show("");
    listing.show(std::string(kHelpFileNames[i]) + " topics...");
    listing.show("");
    const HelpFile* file = helpSystem(context).files[i].get();
    if (file == nullptr) {
      listing.show(" No topics available. " +
                   std::string(helpStatusName(helpSystem(context).statusAtStartup[i])));
      continue;
    }
    const std::vector<HelpTopic>& topics = file->topics();
    if (topics.empty()) {
      listing.show(" No topics available. " + file->message());
      continue;
    }
    for (std::size_t t = 0; t < topics.size(); t += 2) {
      std::string line = " " + topicLabel(topics[t]);
      if (t + 1 < topics.size()) {
        // A first label shorter than 38 characters, its leading blank included, is padded to 39 so
        // second labels share a column; a longer one is followed by two blanks.
        if (line.size() < 38) {
          line.resize(39, ' ');
        } else {
          line += "  ";
        }
        line += topicLabel(topics[t + 1]);
      }
      listing.show(line);
    }
  }
}

}  // namespace talvex

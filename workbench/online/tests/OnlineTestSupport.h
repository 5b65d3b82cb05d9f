// The program started on an online card, with the text plug-in, and the user's stored
// internet configuration written as the configuration library keeps it.
#pragma once

#include <string>

#include "ApplicationFixture.h"

class RCalimorDocument;
class RProject;

namespace online_test {

struct StoredConfiguration {
  std::string address = "anna@example.org";
  std::string userName = "Anna Bianchi";
  std::string server = "127.0.0.1";
  int connectionType = 1;  // direct
  std::string browser;
  std::string webPage = "https://www.example.org/";
};

class OnlineTest : public shell_test::ApplicationTest {
 protected:
  void SetUp() override;
  // The core's last notifications are delivered before the program ends.
  void TearDown() override;
  // Replaces the stored configuration; the program's core takes its parameters.
  void Configure(const StoredConfiguration& configuration);
  // Removes the stored configuration.
  void Unconfigure();
  RCalimorDocument* ActiveDocument();
  RProject* ActiveProject();
  // The alerts and questions shown so far whose text is string `id`.
  int Count(unsigned id);
  // Answers the next modal loop with `act` on its window.
  template <class Act>
  void Answer(Act act);
};

}  // namespace online_test

#include "win/detail/headless.h"

template <class Act>
void online_test::OnlineTest::Answer(Act act) {
  win::headless::QueueModalAnswer([act](const win::detail::ModalRequest& request) -> INT_PTR {
    act(request.window);
    return 0;
  });
}

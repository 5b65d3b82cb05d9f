// Sending one mail request through the core's SMTP connection to a peer on 127.0.0.1.
#pragma once

#include <string>
#include <vector>

#include "comm_test_support.h"
#include "smtp.h"

namespace commtest {

struct Mail {
  std::string subject = "Auguri";
  std::string senderName = "Anna Bianchi";
  std::string sender = "anna@example.org";
  std::string server = "127.0.0.1";
  std::string text = "Tanti auguri!\r\n";
  std::vector<std::string> recipients{"bruno@example.org"};
  std::vector<std::string> attachments;
};

// Prepares kind 10, connects, sends with the reply time limit and closes; the result
// of the send (or of the connect, as -1).
int sendMail(CommPrepareRecord& record, uint16_t port, const Mail& mail, int32_t replyTimeoutMs = 3000);

}  // namespace commtest

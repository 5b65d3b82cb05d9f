/*
 * Turns a filled mail structure into one request, sent over a connection that lasts only for this
 * call.
 */
#include "smtp_support.h"

namespace commtest {

int sendMail(CommPrepareRecord& record, uint16_t port, const Mail& mail, int32_t replyTimeoutMs) {
  record.kind = kCommSMTP;
  // -2 tells a failed prepare from a failed connect; both return before there is a handle to
  // close.
  if (commPrepare(&record) != 0) return -2;
  cAddress address(mail.server.c_str(), port);
  const int32_t handle = commConnect(&record, kCommBoth, &address, recordNotice, 0, 3000);
  if (handle == -1) return -1;
  commSetBlocking(handle, 1);
  std::vector<const char*> recipients;
  for (const std::string& r : mail.recipients) recipients.push_back(r.c_str());
  std::vector<const char*> attachments;
  for (const std::string& a : mail.attachments) attachments.push_back(a.c_str());
  // The request holds bare pointers into `mail` and the two vectors above, so these have to stay
  // alive and unchanged until the send has returned. With no attachments the count is 0.
  CommMailRequest request{kMailRequestSize,
                          mail.subject.c_str(),
                          mail.senderName.c_str(),
                          mail.sender.c_str(),
                          mail.server.c_str(),
                          mail.text.c_str(),
                          recipients.data(),
                          static_cast<int16_t>(recipients.size()),
                          attachments.data(),
                          static_cast<int16_t>(attachments.size())};
  int32_t length = kMailRequestSize;
  const int result = commSendMessage(handle, &request, &length, 1, replyTimeoutMs, 0);
  commClose(handle);
  return result;
}

}  // namespace commtest

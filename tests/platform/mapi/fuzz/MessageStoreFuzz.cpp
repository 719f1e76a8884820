// Lays any byte string out as the user folder's message folders
// (tests/support/FuzzedFolder.h; the inbox is "sms/inbox", the outbox
// "sms/outbox"), then reads the inbox through the message store, newest
// first, as the messaging layer does, and reads each file of both folders
// as a message of its folder. A message read is written back unchanged, and
// the store leaves no object or buffer behind.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/mapi/Mapi.h"
#include "platform/mapi/MapiState.h"
#include "platform/mapi/SmsStore.h"
#include "platform/sms/MessageFile.h"
#include "platform/sms/MessageFolders.h"
#include "tests/support/FuzzedFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace wce;

void require(bool holds) {
  if (!holds) std::abort();
}

// Every row of the inbox's contents, newest first, a few rows a query.
void readInbox(IMAPISession& session) {
  const mapi::Bytes& storeId = mapi::smsStoreEntryId();
  IMsgStore* store = nullptr;
  require(session.OpenMsgStore(0, static_cast<ULONG>(storeId.size()), storeId.data(), nullptr, 0, &store) == S_OK);
  const mapi::Bytes& inboxId = mapi::inboxEntryId();
  IMAPIFolder* inbox = nullptr;
  IMAPITable* table = nullptr;
  if (store->OpenEntry(static_cast<ULONG>(inboxId.size()), inboxId.data(), nullptr, 0, nullptr, &inbox) == S_OK) {
    require(inbox->GetContentsTable(MAPI_UNICODE, &table) == S_OK);
    const ULONG tags[] = {
        PR_SUBJECT_W, PR_SENDER_EMAIL_ADDRESS_W, PR_ENTRYID, PR_MESSAGE_DELIVERY_TIME, PR_MESSAGE_FLAGS};
    const PropTagArray columns{5, tags};
    const SortOrder newestFirst{PR_MESSAGE_DELIVERY_TIME, TABLE_SORT_DESCEND};
    const SortOrderSet order{1, &newestFirst};
    require(table->SetColumns(&columns, 0) == S_OK && table->SortTable(&order, 0) == S_OK);
    for (;;) {
      RowSet* rows = nullptr;
      require(table->QueryRows(3, 0, &rows) == S_OK);
      const ULONG count = rows->rowCount;
      for (ULONG r = 0; r < count; ++r) require(rows->rows[r].values[0].tag == PR_SUBJECT_W);
      MAPIFreeBuffer(rows);
      if (count == 0) break;
    }
    table->Release();
    inbox->Release();
  }
  store->Release();
}

// Each file read as a message of its folder, and such a message formatted
// and read again.
void readFiles(const std::filesystem::path& folder, bool inbox) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const auto bytes = readMessageFile(it->path());
    if (!bytes) continue;
    if (inbox) {
      const auto message = parseInboxMessage(*bytes);
      const auto written = message ? formatInboxMessage(*message) : std::nullopt;
      if (written) require(parseInboxMessage(*written) == message);
    } else {
      const auto message = parseOutboxMessage(*bytes);
      const auto written = message ? formatOutboxMessage(*message) : std::nullopt;
      if (written) require(parseOutboxMessage(*written) == message);
    }
  }
}

std::filesystem::path userFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Removed when the fuzzer exits.
  static const nvtest::TempFolder root("nv-message-fuzz", std::filesystem::temp_directory_path());
  userFolder = root.path();
  setMessageUserFolder(userFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 262144) return 0;
  nvtest::clearFolder(userFolder);
  nvtest::layFolder(userFolder, data, size);
  require(MAPIInitialize(nullptr) == S_OK);
  IMAPISession* session = nullptr;
  if (MAPILogonEx(0, u"", u"", 0, &session) == S_OK) {
    readInbox(*session);
    session->Release();
  }
  MAPIUninitialize();
  require(mapi::liveObjects() == 0 && mapi::liveBuffers() == 0);
  readFiles(userFolder / "sms" / "inbox", true);
  readFiles(userFolder / "sms" / "outbox", false);
  return 0;
}

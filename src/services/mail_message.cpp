/*
 * Builds the notification mail with GMime from Windows-1252 fields and serialises it into the
 * bytes to send, together with the SMTP envelope. ComposeMail parses the four address lists and
 * derives the envelope from them. It copies From, To and Cc into the message headers and sets the
 * subject, the local date and a Message-Id on the sender's domain. It attaches a single
 * quoted-printable HTML part and writes the whole message with CR LF line ends. GMime and GLib
 * objects are held in unique_ptr wrappers that release them with the matching GLib call.
 */
#include "services/mail_message.h"

#include <gmime/gmime.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <mutex>

#include "platform/win1252.h"

namespace karbex {
namespace {

// The same constant is used for the charset parameter and as the target of the body conversion, so
// the declared charset and the actual one cannot drift apart.
constexpr const char* kBodyCharset = "iso-8859-15";

// Drops one GObject reference, so each wrapped pointer must own a reference of its own.
struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

struct GFreeDeleter {
  void operator()(gpointer memory) const { g_free(memory); }
};
using GlibText = std::unique_ptr<char, GFreeDeleter>;

struct FormatOptionsDeleter {
  void operator()(GMimeFormatOptions* options) const { g_mime_format_options_free(options); }
};
struct DateTimeDeleter {
  void operator()(GDateTime* date) const { g_date_time_unref(date); }
};

void InitialiseGMimeOnce() {
  // g_mime_init runs once per process, even when several threads compose mails at the same time.
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

GObjectPtr<InternetAddressList> ParseAddresses(const std::string& ansiText) {
  const std::string text = AnsiToUtf8(ansiText);
  GObjectPtr<InternetAddressList> list(internet_address_list_parse(nullptr, text.c_str()));
  // A text that does not parse yields an empty list rather than null, so callers can count,
  // flatten and append it without checks.
  if (!list) list.reset(internet_address_list_new());
  return list;
}

void AddMailboxes(InternetAddressList* list, std::vector<std::string>& addresses) {
  for (int i = 0; i < internet_address_list_length(list); ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    // A group is replaced by its members, recursing through nested groups, so the envelope holds
    // only mailboxes.
    if (INTERNET_ADDRESS_IS_GROUP(address))
      AddMailboxes(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), addresses);
    else
      addresses.emplace_back(internet_address_mailbox_get_idn_addr(INTERNET_ADDRESS_MAILBOX(address)));
  }
}

std::vector<std::string> Mailboxes(InternetAddressList* list) {
  std::vector<std::string> addresses;
  AddMailboxes(list, addresses);
  return addresses;
}

SmtpEnvelope EnvelopeOf(InternetAddressList* from, std::initializer_list<InternetAddressList*> recipientLists) {
  SmtpEnvelope envelope;
  const std::vector<std::string> senders = Mailboxes(from);
  // Only the first mailbox of From becomes the envelope sender; any further mailboxes appear in
  // the header alone.
  if (!senders.empty()) envelope.sender = senders.front();
  for (InternetAddressList* list : recipientLists) {
    const std::vector<std::string> recipients = Mailboxes(list);
    envelope.recipients.insert(envelope.recipients.end(), recipients.begin(), recipients.end());
  }
  return envelope;
}

// An empty list would still write its header, with nothing in it.
void AddHeaderAddresses(InternetAddressList* header, InternetAddressList* addresses) {
  if (internet_address_list_length(addresses) > 0) internet_address_list_append(header, addresses);
}

// The Message-Id names the sender's domain, as mail servers expect.
std::string SenderDomain(const std::string& sender) {
  const auto at = sender.rfind('@');
  // The domain is the text after the last "@"; with no "@", or nothing after it, localhost is
  // used.
  return at == std::string::npos || at + 1 == sender.size() ? "localhost" : sender.substr(at + 1);
}

std::string ToBodyCharset(const std::string& ansiText) {
  const std::string text = AnsiToUtf8(ansiText);
  gsize length = 0;
  // A character ISO-8859-15 lacks (the Windows-1252 quotes and dashes) becomes "?".
  GlibText converted(g_convert_with_fallback(text.data(), static_cast<gssize>(text.size()), kBodyCharset, "UTF-8",
                                             "?", nullptr, &length, nullptr));
  // If the conversion fails, the body is empty rather than an error being raised.
  return converted ? std::string(converted.get(), length) : std::string();
}

// Quoted-printable, ended by a soft line break when the text does not end a
// line: the message must end with a line end, and the body text must not gain
// one.
std::string QuotedPrintable(const std::string& bytes) {
  GMimeEncoding encoder;
  g_mime_encoding_init_encode(&encoder, GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
  // g_mime_encoding_outlen gives an upper bound for the encoded size, and the buffer is cut to the
  // length that flush actually wrote.
  std::string encoded(g_mime_encoding_outlen(&encoder, bytes.size()), '\0');
  encoded.resize(g_mime_encoding_flush(&encoder, bytes.data(), bytes.size(), encoded.data()));
  // Example: "ab" encodes as "ab" and gains "=\n", a soft break that decoders drop, so the decoded
  // body is still "ab".
  if (!encoded.ends_with('\n')) encoded += "=\n";
  return encoded;
}

GObjectPtr<GMimePart> HtmlPart(const std::string& ansiBody) {
  GObjectPtr<GMimePart> part(g_mime_part_new_with_type("text", "html"));
  g_mime_object_set_content_type_parameter(GMIME_OBJECT(part.get()), "charset", kBodyCharset);
  const std::string encoded = QuotedPrintable(ToBodyCharset(ansiBody));
  GObjectPtr<GMimeStream> stream(
      g_mime_stream_mem_new_with_buffer(encoded.data(), encoded.size()));
  GObjectPtr<GMimeDataWrapper> content(
      g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE));
  g_mime_part_set_content(part.get(), content.get());
  g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
  return part;
}

void SetDate(GMimeMessage* message, TimePoint date) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
  // The seconds are taken in the local time zone, so the Date header carries the local offset;
  // fractions of a second are dropped.
  std::unique_ptr<GDateTime, DateTimeDeleter> local(g_date_time_new_from_unix_local(seconds));
  g_mime_message_set_date(message, local.get());
}

std::string Serialise(GMimeMessage* message) {
  std::unique_ptr<GMimeFormatOptions, FormatOptionsDeleter> options(g_mime_format_options_new());
  // DOS newline format writes every line end, including those in the body, as CR LF, as SMTP
  // requires.
  g_mime_format_options_set_newline_format(options.get(), GMIME_NEWLINE_FORMAT_DOS);
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(GMIME_OBJECT(message), options.get(), stream.get());
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  // The byte array belongs to the stream, so its contents are copied out before the stream is
  // released on return.
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

}  // namespace

ComposedMail ComposeMail(const MailFields& fields, TimePoint date) {
  InitialiseGMimeOnce();
  GObjectPtr<GMimeMessage> message(g_mime_message_new(TRUE));
  GObjectPtr<InternetAddressList> from = ParseAddresses(fields.from);
  GObjectPtr<InternetAddressList> to = ParseAddresses(fields.to);
  GObjectPtr<InternetAddressList> cc = ParseAddresses(fields.cc);
  GObjectPtr<InternetAddressList> bcc = ParseAddresses(fields.bcc);

  ComposedMail mail;
  // The envelope comes from the parsed lists, so Bcc recipients receive the mail even though no
  // header names them.
  mail.envelope = EnvelopeOf(from.get(), {to.get(), cc.get(), bcc.get()});

  AddHeaderAddresses(g_mime_message_get_from(message.get()), from.get());
  AddHeaderAddresses(g_mime_message_get_to(message.get()), to.get());
  AddHeaderAddresses(g_mime_message_get_cc(message.get()), cc.get());
  g_mime_message_set_subject(message.get(), AnsiToUtf8(fields.subject).c_str(), nullptr);
  SetDate(message.get(), date);
  // The generated identifier is newly allocated, and GlibText frees it once the message has taken
  // its value.
  GlibText messageId(g_mime_utils_generate_message_id(SenderDomain(mail.envelope.sender).c_str()));
  g_mime_message_set_message_id(message.get(), messageId.get());
  // The message takes its own reference to the part, so the temporary wrapper released at the end
  // of this statement leaves the part alive.
  g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(HtmlPart(fields.htmlBody).get()));

  mail.bytes = Serialise(message.get());
  return mail;
}

}  // namespace karbex

/* The binary interface between an operator workstation (the host) and the
 * mp_Roundup plug-in module: the three exports, the host callback, every
 * message, request and query number with its record layout. Host authors need
 * nothing else; the module itself is built against this header. Plain C99 that
 * also compiles as C++.
 *
 * Calling convention and names. The exports and the host callback use stdcall
 * on 32-bit Windows (PT_CALL) and the platform's C convention elsewhere. The
 * 32-bit DLL exports the undecorated names "PT_Initialize", "PT_Finalize" and
 * "PT_ProcessMessage" (no "@N" suffix); look them up with GetProcAddress or
 * dlsym under exactly those names. Every answer is 0 (false) or 1 (true).
 *
 * Life cycle. Call PT_Initialize once after loading the module, then any number
 * of PT_ProcessMessage, then PT_Finalize once before unloading it. The kind
 * name that PT_Initialize answers belongs to the module and stays valid until
 * it is unloaded. Objects left at PT_Finalize are released by the module.
 *
 * Threads and re-entry. The module creates no thread. Call every export on one
 * thread, the host's user-interface thread; the module calls the host callback
 * only on that thread, from inside an export or an event of its own windows
 * (which belong to that thread). While the host serves a request
 * it may call PT_ProcessMessage again (for example answer a print request by
 * asking macro values) and may even release the blank concerned: the module
 * holds what it works on until the outermost message returns.
 *
 * Records. Everything crosses the interface in records: packed, little-endian,
 * beginning with the 9-byte header PT_RecordHeader (size, result, success).
 * The structures below describe every layout with its sizes checked at compile
 * time; offsets are also given as PT_<LAYOUT>_<FIELD> constants, counted from
 * the record's first byte (for queries: from the query record's first byte).
 * Whoever allocates a record writes its size field and owns it: a record the
 * host passes to PT_ProcessMessage is read and written by the module in place
 * during the call only; a request record lives in the module's memory for the
 * duration of the callback only, and the host must keep no pointer into it.
 * A record may be longer than its layout ("_MIN" sizes); a shorter one is
 * refused with PT_RC_TOO_SHORT before any payload byte is read. Data areas
 * that a record describes by length and offset must lie wholly inside the
 * record (its size field), or the message is refused with PT_RC_TOO_SHORT.
 * Messages marked "no record" accept a NULL record.
 *
 * Field comments. "sent": filled by the side that sends the record (the host
 * for messages, the module for requests and queries); "answered": filled by
 * the side that handles it; "both": goes in and comes back changed. "text N":
 * a fixed character array of N characters and a zero (N + 1 bytes), read up to
 * its first zero; "counted N": one length byte and up to N characters. A
 * "guard" is a 32-bit zero just past a text area that the host fills, so that
 * the text ends even when the host fills the whole area. Reserved bytes are 0.
 *
 * Answer, success byte and result code. For a message the module writes the
 * same result code to the result out-parameter and to the record's result
 * field, and the answer to the record's success byte; the answer of the export
 * is that success. A header shorter than 9 bytes is refused with code 7 in the
 * out-parameter only, the record untouched; so is the header when a handler
 * fails unexpectedly (code 2 in the out-parameter only). The result code says what
 * happened, the answer whether the message was served: setting a property
 * (PT_MSG_BLANK_SET_PROPERTY) applies the value and still answers false with
 * PT_RC_PROPERTY_UNSERVED; PT_MSG_RELEASE_OBJECT for an unknown handle answers
 * false with PT_RC_OK. For a request the module trusts only the callback's
 * answer (non-zero lowest byte = served, the answer fields are valid) and, for
 * queries, the status and result fields of the query record; it never reads
 * the record's result or success fields, nor the callback's result code.
 *
 * Room and length: "answer false with the needed length, then ask again".
 * Where the module writes text of unknown length (the field text of
 * PT_MSG_BLANK_SAVE_TEXT, string properties), the host states its room; when
 * the text does not fit, the module writes nothing but the length it needs
 * into the room field and answers false (result code 0 for the field text, 7
 * for a property). Ask with room 0 to learn the length, then again with a
 * record that holds it. A room that reaches past the record's end is refused
 * with PT_RC_TOO_SHORT.
 *
 * Result pointer. The module always hands the host callback a valid result
 * pointer (never NULL), so the host may write it unconditionally. The module
 * accepts NULL for every result pointer and record pointer of its exports.
 *
 * Text. Every text on the interface is 8-bit Windows-1251 (the Cyrillic code
 * page), never UTF-8: fixed character arrays end at their first zero byte;
 * counted texts are one length byte followed by that many characters. A
 * date-time is a double counting days since 30 December 1899, local time, 0 =
 * not set; money is an int64 holding the amount times 10000 unless a layout
 * says double. */
#ifndef ROUNDUP_PLUGIN_ABI_H
#define ROUNDUP_PLUGIN_ABI_H

#include <stddef.h>
#include <stdint.h>

/* Version of this interface: raised whenever a number or a layout changes. */
#define PT_ABI_VERSION 1

#if defined(_WIN32) && !defined(_WIN64)
#  define PT_CALL __stdcall
#else
#  define PT_CALL
#endif

/* The module never lets an exception out of an export. */
#ifdef __cplusplus
#  define PT_NOEXCEPT noexcept
#else
#  define PT_NOEXCEPT
#endif

/* Inside the module's own build the exports are the only visible symbols. */
#if defined(ROUNDUP_BUILDING_MODULE) && !defined(_WIN32)
#  define PT_EXPORT __attribute__((visibility("default")))
#else
#  define PT_EXPORT
#endif

/* A compile-time check that works in C99 (a negative array size) and in C++. */
#if defined(__cplusplus)
#  define PT_STATIC_ASSERT(condition, name) static_assert(condition, #name)
#else
#  define PT_STATIC_ASSERT(condition, name) \
     typedef char pt_static_assert_##name[(condition) ? 1 : -1]
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The host's callback. kind_code is the module's kind (PT_KIND_CONFERENCE);
 * handle is the host's handle of the object concerned, 0 for module-wide
 * requests; record may be NULL ("no record"); result is never NULL. Answer
 * non-zero in the lowest byte when the request was served. */
typedef uint8_t (PT_CALL *HostCallback)(int32_t kind_code, uintptr_t handle,
                                        uint32_t request, void *record,
                                        int32_t *result);

typedef uint8_t (PT_CALL *PT_InitializeFn)(uintptr_t owner_window, int32_t *kind_code,
                                           const char **kind_name, HostCallback callback,
                                           int32_t *result);
typedef uint8_t (PT_CALL *PT_FinalizeFn)(int32_t *result);
typedef uint8_t (PT_CALL *PT_ProcessMessageFn)(uintptr_t handle, uint32_t message,
                                               void *record, int32_t *result);

/* Define ROUNDUP_NO_EXPORT_PROTOTYPES in a host that loads the module at run
 * time and uses the function pointer types above. */
#ifndef ROUNDUP_NO_EXPORT_PROTOTYPES
/* owner_window: the host's window, owner of the module's windows; kind_code,
 * kind_name: out, the module's kind; callback: kept until PT_Finalize. */
PT_EXPORT uint8_t PT_CALL PT_Initialize(uintptr_t owner_window, int32_t *kind_code,
                                        const char **kind_name, HostCallback callback,
                                        int32_t *result) PT_NOEXCEPT;
PT_EXPORT uint8_t PT_CALL PT_Finalize(int32_t *result) PT_NOEXCEPT;
/* handle: the object concerned (for blank messages the module's blank handle),
 * 0 where unused; a handle in a record is the same value as 32 bits. */
PT_EXPORT uint8_t PT_CALL PT_ProcessMessage(uintptr_t handle, uint32_t message,
                                            void *record, int32_t *result) PT_NOEXCEPT;
#endif

#pragma pack(push, 1)

/* ---- Record header ------------------------------------------------------ */
#define PT_REC_SIZE     0   /* uint32: size of the whole record, header included */
#define PT_REC_RESULT   4   /* int32: result code of the exchange */
#define PT_REC_SUCCESS  8   /* byte: 1 = the handling side succeeded */
#define PT_REC_PAYLOAD  9
#define PT_REC_HEADER_SIZE 9
typedef struct PT_RecordHeader {
  uint32_t size;
  int32_t result;
  uint8_t success;
} PT_RecordHeader;
PT_STATIC_ASSERT(sizeof(PT_RecordHeader) == PT_REC_HEADER_SIZE, PT_RecordHeader_size);

/* ---- Result codes --------------------------------------------------------- */
#define PT_RC_OK                 0   /* the record was accepted and handled */
#define PT_RC_EXCEPTION          1   /* unexpected failure inside the module */
#define PT_RC_FAILED             2   /* no record, unreadable record, handler failure */
#define PT_RC_NOT_HANDLED        3   /* no handler for this number */
#define PT_RC_NOT_FOUND          4   /* unknown blank handle, or no blank class */
#define PT_RC_PROPERTY_UNSERVED  6   /* property not served (every set property) */
#define PT_RC_TOO_SHORT          7   /* record or answer area too short */
#define PT_RC_HOST_UNREACHABLE  10   /* a request made without host callback */
#define PT_RC_SHOW_FAILED      101   /* PT_MSG_WINDOW_SHOW_STORED failed */
#define PT_RC_HIDE_FAILED      102   /* PT_MSG_WINDOW_HIDE failed */
#define PT_RC_CREATE_FAILED    201   /* PT_MSG_CREATE_BLANK refused or failed */
#define PT_RC_MACRO_FAILED     601   /* PT_MSG_MACRO_VALUE failed outside the blank */

/* ---- Messages from the host: object class (0x0000) ------------------------ */
#define PT_MSG_RELEASE_OBJECT           0x00000001u  /* no record; handle: the object */
#define PT_MSG_CREATE_BLANK             0x00000002u  /* PT_CreateBlankRecord */
#define PT_MSG_MACRO_VALUE              0x00000003u  /* PT_MacroValueRecord */
#define PT_MSG_PRINT_FORMS              0x00000004u  /* PT_PrintFormsRecord */
#define PT_MSG_MACRO_LIST               0x00000005u  /* PT_MacroListRecord */
#define PT_MSG_CLASS_VALUE              0x00000006u  /* PT_ValueRecord: out -1 */

/* ---- Messages from the host: blank class (0x0003) ------------------------- */
#define PT_MSG_BLANK_SAVE_TEXT          0x00030001u  /* PT_FieldTextRecord */
#define PT_MSG_BLANK_GET_PROPERTY       0x00030002u  /* PT_PropertyRecord */
#define PT_MSG_BLANK_SET_PROPERTY       0x00030003u  /* PT_PropertyRecord */
#define PT_MSG_BLANK_READY_TO_CONNECT   0x0003000Fu  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_CAN_CONNECT_PARTY  0x00030010u  /* PT_ValueRecord: letter in byte 9, out Boolean */
#define PT_MSG_BLANK_HAS_CALL           0x00030011u  /* PT_ValueRecord: letter in byte 9, out Boolean */
#define PT_MSG_BLANK_TRANSLATE_NUMBER   0x00030012u  /* PT_TranslateNumberRecord */
#define PT_MSG_BLANK_REFRESH_STATE      0x00030014u  /* no record */
#define PT_MSG_BLANK_REFRESH_WINDOW     0x00030015u  /* no record */
#define PT_MSG_BLANK_TIMER              0x00030016u  /* no record */
#define PT_MSG_BLANK_HOST_NOTICE        0x00030017u  /* PT_ValueRecord: in value */
#define PT_MSG_BLANK_CALL_ATTACHED      0x00030018u  /* PT_ValueRecord: in call */
#define PT_MSG_BLANK_CALL_DETACHED      0x00030019u  /* PT_ValueRecord: in call */
#define PT_MSG_BLANK_CALL_STATE         0x0003001Au  /* PT_CallValueRecord */
#define PT_MSG_BLANK_CALL_TARIFF        0x0003001Bu  /* PT_ValueRecord: in call */
#define PT_MSG_BLANK_CALL_RELEASED      0x0003001Cu  /* PT_ValueRecord: in call */
#define PT_MSG_BLANK_CALL_CODE          0x0003001Du  /* PT_ValueRecord: in call */
#define PT_MSG_BLANK_CALL_ANSWERED      0x0003001Eu  /* PT_ValueRecord: in call, out Boolean */
#define PT_MSG_BLANK_DIAL_ADDRESSES     0x0003001Fu  /* PT_DialAddressesRecord */
#define PT_MSG_BLANK_BEFORE_TALK        0x00030020u  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_PREPARE_DIAL       0x00030021u  /* no record */
#define PT_MSG_BLANK_CHECK_TIME_LIMIT   0x00030022u  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_RESET_DIAL         0x00030023u  /* no record */
#define PT_MSG_BLANK_CAN_CONTINUE_TALK  0x00030024u  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_RETARIFF_TALK      0x00030025u  /* no record */
#define PT_MSG_BLANK_TALK_CHECKPOINT    0x00030026u  /* PT_ValueRecord: in byte 9 */
#define PT_MSG_BLANK_TALK_ENDED         0x00030027u  /* PT_TalkEndedRecord */
#define PT_MSG_BLANK_SHOW_IN_WINDOW     0x00030028u  /* PT_ValueRecord: in mode, out window */
#define PT_MSG_BLANK_HIDE_WINDOW        0x00030029u  /* no record; also with handle 0 */
#define PT_MSG_BLANK_KIND_TEXT          0x0003002Au  /* PT_KindTextRecord */
#define PT_MSG_BLANK_PARTY_TEXT         0x0003002Bu  /* PT_PartyTextRecord */
#define PT_MSG_BLANK_RESYNC_TARIFF      0x0003002Cu  /* no record */
#define PT_MSG_BLANK_CALL_INFO          0x0003002Du  /* PT_ValueRecord: in call */
#define PT_MSG_BLANK_HOST_FLAGS         0x0003002Eu  /* PT_ValueRecord: out flags */
#define PT_MSG_BLANK_CAN_ARCHIVE        0x00030033u  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_CAN_ANNUL          0x00030034u  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_CAN_POSTPONE       0x00030035u  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_ARCHIVE            0x0003003Du  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_ANNUL              0x0003003Eu  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_POSTPONE           0x0003003Fu  /* PT_ValueRecord: out Boolean */
#define PT_MSG_BLANK_USER_CONFERENCE    0x00030040u  /* PT_UserConferenceRecord */
#define PT_MSG_BLANK_CONFERENCE_STATE   0x00030041u  /* PT_ValueRecord: out state */
#define PT_MSG_BLANK_CALL_JOINED        0x00030042u  /* PT_ValueRecord: in call, out Boolean */

/* ---- Messages from the host: window class (0x0005) ------------------------ */
#define PT_MSG_WINDOW_SHOW_STORED       0x00050001u  /* PT_ShowStoredRecord */
#define PT_MSG_WINDOW_HIDE              0x00050002u  /* no record */
#define PT_MSG_WINDOW_ANCHOR            0x00050003u  /* PT_AnchorRecord */
#define PT_MSG_WINDOW_DESCRIBE_STORED   0x00050004u  /* PT_DescribeStoredRecord */

/* ---- Requests to the host: module-wide (handle 0) ------------------------- */
#define PT_REQ_SEND_KEY                 1u           /* PT_SendKeyRecord */
#define PT_REQ_ACTIVATION_VETO          2u           /* PT_ValueRecord: out, not 0 = stay behind */
#define PT_REQ_CURRENT_SESSION          3u           /* PT_ValueRecord: out session handle */
#define PT_REQ_TEXT_QUERY               4u           /* PT_ChannelAttributeRecord */
#define PT_REQ_PARAMETER                5u           /* PT_IntegerParameterRecord or PT_TextParameterRecord */
#define PT_REQ_WINDOW_SHOWN             6u           /* no record */
#define PT_REQ_WINDOW_HIDDEN            7u           /* no record */
#define PT_REQ_PRINT                    8u           /* PT_PrintRecord; handle: blank */
#define PT_REQ_PRINT_FORM               11u          /* PT_PrintRecord; handle: blank */
#define PT_REQ_NAME_QUERY               12u          /* PT_CheckNumberRecord */
/* The same requests under the names of what they ask. */
#define PT_REQ_CHANNEL_ATTRIBUTE   PT_REQ_TEXT_QUERY
#define PT_REQ_CHECK_NUMBER        PT_REQ_NAME_QUERY

/* Shift state of request 1 (a set of bits). */
#define PT_SHIFT_SHIFT         1
#define PT_SHIFT_ALT           2
#define PT_SHIFT_CTRL          4
#define PT_SHIFT_LEFT_BUTTON   8
#define PT_SHIFT_RIGHT_BUTTON 16
#define PT_SHIFT_MIDDLE_BUTTON 32
#define PT_SHIFT_DOUBLE_CLICK 64

/* ---- Requests to the host: session (handle: session) ---------------------- */
#define PT_REQ_SESSION_FORGET           0x00010001u  /* no record */
#define PT_REQ_SESSION_CALL             0x00010005u  /* PT_ValueRecord: out call handle */
#define PT_REQ_SESSION_REPORT_CALL      0x00010006u  /* PT_ValueRecord: in call handle */
#define PT_REQ_SESSION_LOCK             0x00010007u  /* no record */
#define PT_REQ_SESSION_UNLOCK           0x00010008u  /* no record */
#define PT_REQ_SESSION_REQUEUE          0x0001000Bu  /* no record */
#define PT_REQ_SESSION_ATTACH_CALL      0x0001000Cu  /* PT_AttachCallRecord */
#define PT_REQ_SESSION_DUPLICATED       0x0001000Fu  /* no record */
#define PT_REQ_SESSION_SELECTED         0x0001001Fu  /* PT_ValueRecord: out call handle */

/* ---- Requests to the host: call (handle: call) ---------------------------- */
#define PT_REQ_CALL_STATE               0x00020003u  /* PT_ValueRecord: out int32 */
#define PT_REQ_CALL_PHASE               0x00020004u  /* PT_ValueRecord: out byte 9 */
#define PT_REQ_CALL_INDICATOR           0x00020005u  /* PT_ValueRecord: out byte 9 */
#define PT_REQ_CALL_PARTY               0x00020006u  /* PT_ValueRecord: out letter, byte 9 */
#define PT_REQ_CALL_VALUE_C             0x0002000Bu  /* PT_ValueRecord: out int32 */
#define PT_REQ_CALL_TIME                0x0002000Cu  /* PT_DateTimeRecord */
#define PT_REQ_CALL_CHANNEL             0x0002000Du  /* PT_ValueRecord: out channel */
#define PT_REQ_CALL_NUMBER              0x0002000Eu  /* PT_CallTextRecord */
#define PT_REQ_CALL_VALUE_F             0x0002000Fu  /* PT_ValueRecord: out int32 */
#define PT_REQ_CALL_VALUE_10            0x00020010u  /* PT_ValueRecord: out int32 */
#define PT_REQ_CALL_AUTODIAL            0x00020013u  /* PT_ValueRecord: out int32 */
#define PT_REQ_CALL_SET_AUTODIAL        0x00020014u  /* PT_ValueRecord: in int32 */
#define PT_REQ_CALL_DIAL_ADDRESS        0x00020015u  /* PT_CallDialAddressRecord */
#define PT_REQ_CALL_SET_DIAL_ADDR       0x00020016u  /* PT_CallDialAddressRecord */
#define PT_REQ_CALL_COMMAND_18          0x00020018u  /* PT_ValueRecord: in 0 */
#define PT_REQ_CALL_INCOMING            0x00020019u  /* PT_ValueRecord: out, not 0 = incoming */
#define PT_REQ_CALL_SET_STATE           0x0002001Cu  /* PT_ValueRecord: in state */
#define PT_REQ_CALL_DIAL                0x0002001Du  /* PT_ValueRecord: in 0 */
#define PT_REQ_CALL_HANG_UP             0x0002001Eu  /* no record */
#define PT_REQ_CALL_RELEASE_LINE        0x0002001Fu  /* no record */
#define PT_REQ_CALL_TEXT                0x00020022u  /* PT_CallTextRecord */
#define PT_REQ_CALL_VALUE_A             0x00020023u  /* PT_ValueRecord: out int32 */
#define PT_REQ_CALL_CLI                 0x00020024u  /* PT_CallTextRecord */
#define PT_REQ_CALL_TARIFF_COUNTERS     0x00020025u  /* PT_TariffCountersRecord */
#define PT_REQ_CALL_INFO_TEXT           0x00020026u  /* PT_InfoTextRecord */

/* ---- Requests to the host: blank (handle: the host's handle of the blank) -- */
#define PT_REQ_BLANK_ORDER_NUMBER       0x00030001u  /* PT_ValueRecord: out order number */
#define PT_REQ_BLANK_ORDER_TIME         0x00030002u  /* PT_DateTimeRecord */
#define PT_REQ_BLANK_SHOW_MESSAGE       0x0003000Au  /* PT_ShowMessageRecord */
#define PT_REQ_BLANK_CALL               0x0003000Eu  /* PT_AttachCallRecord: in letter, out call */
#define PT_REQ_BLANK_CONNECTION         0x0003000Fu  /* PT_ValueRecord: out connection handle */
#define PT_REQ_BLANK_ARCHIVE            0x00030015u  /* no record */
#define PT_REQ_BLANK_ANNUL              0x00030016u  /* no record */
#define PT_REQ_BLANK_POSTPONE           0x00030017u  /* no record */
#define PT_REQ_BLANK_DUPLICATE          0x00030018u  /* PT_ValueRecord: out new blank handle */
#define PT_REQ_BLANK_EXECUTE            0x00030019u  /* no record */
#define PT_REQ_BLANK_TARIFF_ERROR       0x0003001Au  /* PT_ValueRecord: out error code */
#define PT_REQ_BLANK_ZONE               0x0003001Bu  /* PT_ValueRecord: out zone id */
#define PT_REQ_BLANK_NUMBER_A           0x0003001Cu  /* PT_NumberARecord */
#define PT_REQ_BLANK_HOST_TIME          0x0003001Du  /* PT_DateTimeRecord */
#define PT_REQ_BLANK_TARIFF_KEY         0x0003001Eu  /* PT_TariffKeyRecord */

/* ---- Requests to the host: connection (handle: connection) ---------------- */
#define PT_REQ_CONN_STATE               0x00040002u  /* PT_ValueRecord: out state */
#define PT_REQ_CONN_TIME_WARNING        0x00040008u  /* PT_ValueRecord: in flag */
#define PT_REQ_CONN_END                 0x0004000Eu  /* no record */
#define PT_REQ_CONN_CREATE_CONF         0x00040010u  /* PT_CreateConferenceRecord */
#define PT_REQ_CONN_DELETE_CONF         0x00040011u  /* PT_ValueRecord: in conference id */
#define PT_REQ_CONN_ADD_CHANNELS        0x00040012u  /* PT_AddChannelsRecord */

/* ---- Requests to the host: tariff (handle 0) ------------------------------ */
#define PT_REQ_QUERY                    0x00050001u  /* PT_QueryEnvelope around a query record */
#define PT_REQ_ERROR_TEXT               0x00050002u  /* PT_ErrorTextRecord */

/* ---- Query codes carried by PT_REQ_QUERY ----------------------------------- */
#define PT_QUERY_CALLING_PARTY          5            /* PT_CallingPartyQuery */
#define PT_QUERY_AUTHORISE              20           /* PT_AuthoriseQuery */
#define PT_QUERY_ACCOUNT                21           /* PT_AccountQuery */
#define PT_QUERY_TRANSLATE_NUMBER       25           /* PT_NumberFormsQuery */
#define PT_QUERY_OPEN_SERVICE           30           /* PT_OpenServiceQuery */
#define PT_QUERY_SERVICES_COST          31           /* PT_ServicesCostQuery */
#define PT_QUERY_START_SERVICE          40           /* PT_StartServiceQuery */
#define PT_QUERY_RECALC_SERVICE         50           /* PT_RecalcServiceQuery */
#define PT_QUERY_CLOSE_SERVICE          60           /* PT_CloseServiceQuery */
#define PT_QUERY_OFFERED                70           /* PT_OfferedQuery */
#define PT_QUERY_LONGEST_ONE_LEG        71           /* PT_LegDurationQuery */
#define PT_QUERY_LEG_COST               72           /* PT_LegCostQuery */
#define PT_QUERY_LONGEST_TWO_LEGS       80           /* PT_TalkDurationQuery */
#define PT_QUERY_DIRECTORY_300          300          /* PT_CodeQuery or PT_PlacesQuery */
#define PT_QUERY_ACCOUNT_GROUPS         301          /* PT_GroupsQuery */
#define PT_QUERY_DIRECTORY_302          302          /* PT_CurrenciesQuery */
#define PT_QUERY_DIRECTORY_303          303          /* PT_PhoneInfoQuery */
#define PT_QUERY_DIRECTORY_304          304          /* PT_ZonesQuery */
#define PT_QUERY_DIRECTORY_305          305          /* PT_SubscribersQuery */
/* The directory queries under the names of what they ask. */
#define PT_QUERY_CODES_AND_PLACES PT_QUERY_DIRECTORY_300  /* one code, or a place name */
#define PT_QUERY_CURRENCIES       PT_QUERY_DIRECTORY_302
#define PT_QUERY_PHONE_INFO       PT_QUERY_DIRECTORY_303
#define PT_QUERY_ZONES            PT_QUERY_DIRECTORY_304
#define PT_QUERY_SUBSCRIBERS      PT_QUERY_DIRECTORY_305


/* The module's kind: the conference-call order. */
#define PT_KIND_CONFERENCE 14

/* ---- Property ids (PT_MSG_BLANK_GET_PROPERTY / _SET_PROPERTY) -------------
 * The value lies in the record's data area (PT_PROPERTY_DATA_OFFSET). Get:
 * a fixed-size value needs room for its size; a string needs room for its
 * characters and a zero; too little room answers false, PT_RC_TOO_SHORT, with
 * the needed length (without the zero) in the length field. Ids not listed,
 * and every set, answer false with PT_RC_PROPERTY_UNSERVED. Set applies ids
 * 4, 8, 9, 10 and 17 and needs a data offset above 0 (else PT_RC_FAILED). */
#define PT_PROP_ORDERED_TIME        2   /* get: date-time */
#define PT_PROP_BLANK_CODE          3   /* get: int32 */
#define PT_PROP_TALK_DURATION       4   /* get, set: int32 seconds */
#define PT_PROP_MAX_TALK_DURATION   5   /* get: int32 seconds */
#define PT_PROP_SHOWN               6   /* get: int32, 1 while shown in the order window */
#define PT_PROP_PARTY_LETTERS       7   /* get: string, e.g. "ABC" */
#define PT_PROP_HOST_VALUE1         8   /* get, set: int32 kept for the host */
#define PT_PROP_HOST_VALUE2         9   /* get, set: int32 kept for the host */
#define PT_PROP_SESSION            10   /* set: uint32 session handle */
#define PT_PROP_NUMBER_TEXT_B      11   /* get: string */
#define PT_PROP_NUMBER_TEXT_A      12   /* get: string */
#define PT_PROP_ORDER_AMOUNT       13   /* get: double, currency units */
#define PT_PROP_STATE              14   /* get: int32 (PT_STATE_*) */
#define PT_PROP_ORDERED_DURATION   15   /* get: int32 seconds, -1 none */
#define PT_PROP_EXEC_TIME          16   /* get: date-time */
#define PT_PROP_PARTY_TALK         17   /* get, set: 5 bytes, int32 seconds then the party
                                           letter (the letter is read from byte 4 of the area) */
#define PT_PROP_PARTY_MAX_TALK     18   /* get: 5 bytes as for 17 */

/* Blank states (PT_PROP_STATE). */
#define PT_STATE_NEW        (-1)
#define PT_STATE_POSTPONED    1
#define PT_STATE_IN_SERVICE   2
#define PT_STATE_ARCHIVED     5
#define PT_STATE_ANNULLED     6

/* Kinds of a typed macro value (PT_TypedValue.kind). */
#define PT_TYPED_TEXT      1   /* characters, no terminator */
#define PT_TYPED_INTEGER   2   /* int32 */
#define PT_TYPED_MONEY     3   /* int64, value times 10000 */
#define PT_TYPED_DATETIME  5   /* date-time */

/* Host parameters the module asks with PT_REQ_PARAMETER, with the default it
 * uses when the host does not answer. */
#define PT_PARAM_OPERATOR          1   /* integer, -1: id of the operator now working */
#define PT_PARAM_VALUE_B           4   /* integer, 0: value B of the calling party */
#define PT_PARAM_WARNING_LEAD    101   /* integer, 30: seconds of the time-limit warning */
#define PT_PARAM_AUTODIAL_A      102   /* integer, -1 */
#define PT_PARAM_AUTODIAL_B      103   /* integer, -1 */
#define PT_PARAM_ARCHIVE_ON_HANGUP 104 /* integer, 0: 1 archives when party A hangs up */
#define PT_PARAM_TAKE_CALLER     105   /* integer, 0: 1 takes a caller's number as a phone */
#define PT_PARAM_RELEASE_A       108   /* integer, 0: release rule of party A's calls */
#define PT_PARAM_RELEASE_B       109   /* integer, 0: release rule of party B's calls */
#define PT_PARAM_TRUNK_PREFIX    111   /* text, "8": put before a dialling code */

/* ---- Query record header (inside PT_REQ_QUERY) -----------------------------
 * The module sets status 1 and result 3 before sending; the host answers its
 * status and result (0 = success) into them. Offsets of the payloads below
 * count from the query record's first byte. */
#define PT_QRY_SIZE        0
#define PT_QRY_CODE        4
#define PT_QRY_LIMIT      12   /* always 2147483647 */
#define PT_QRY_KEY_LOW    16   /* tariff key of the blank concerned, -1 none */
#define PT_QRY_KEY_HIGH   20
#define PT_QRY_STATUS     24
#define PT_QRY_RESULT     28
#define PT_QRY_PAYLOAD    48
#define PT_QRY_HEADER_SIZE 48
typedef struct PT_QueryHeader {
  uint32_t size;
  int32_t code;
  int32_t reserved_8;
  int32_t limit;
  int32_t key_low;
  int32_t key_high;
  int32_t status;
  int32_t result;
  uint8_t reserved_32[16];
} PT_QueryHeader;
PT_STATIC_ASSERT(sizeof(PT_QueryHeader) == PT_QRY_HEADER_SIZE, PT_QueryHeader_size);

/* ---- Areas and entries shared by several records ------------------------ */

/* Typed value area of object message 3, inside the host's record at the offset it gives.
 * The data follows at PT_TYPED_VALUE_DATA: text without terminator, int32, money
 * (int64, value times 10000) or a date-time (double), cut to the room. */
#define PT_TYPED_VALUE_KIND        0  /* answered byte: PT_TYPED_TEXT, _INTEGER, _MONEY or _DATETIME */
#define PT_TYPED_VALUE_LENGTH      1  /* both uint16: in: room of the data in bytes; out: bytes written */
#define PT_TYPED_VALUE_DATA        3  /* the value's bytes */
#define PT_TYPED_VALUE_SIZE        3  /* size */
typedef struct PT_TypedValue {
  uint8_t kind;
  uint16_t length;
} PT_TypedValue;
PT_STATIC_ASSERT(sizeof(PT_TypedValue) == 3, PT_TypedValue_sizeof);

/* One dial address: an entry of a dial address list, also the record of call requests 0x20015 and 0x20016. */
#define PT_DIAL_ADDRESS_CHANNEL                0  /* int32: channel, -1 when none */
#define PT_DIAL_ADDRESS_VALUE1                 4  /* int32: -2, or a value the host gave for the call */
#define PT_DIAL_ADDRESS_VALUE2                 8  /* int32: -2, or a value the host gave for the call */
#define PT_DIAL_ADDRESS_NUMBER                12  /* counted 32: the number to dial */
#define PT_DIAL_ADDRESS_SPECIAL               45  /* byte: 1 for a special number, else 0 */
#define PT_DIAL_ADDRESS_DESCRIPTION           46  /* counted 100 */
#define PT_DIAL_ADDRESS_PLACE                147  /* counted 50 */
#define PT_DIAL_ADDRESS_SHORT_DESCRIPTION    198  /* counted 50 */
#define PT_DIAL_ADDRESS_NAME                 249  /* counted 50: subscriber name */
#define PT_DIAL_ADDRESS_SIZE                 401  /* size */
typedef struct PT_DialAddress {
  int32_t channel;
  int32_t value1;
  int32_t value2;
  uint8_t number[33];
  uint8_t special;
  uint8_t description[101];
  uint8_t place[51];
  uint8_t short_description[51];
  uint8_t name[51];
  uint8_t reserved_300[101];
} PT_DialAddress;
PT_STATIC_ASSERT(sizeof(PT_DialAddress) == 401, PT_DialAddress_sizeof);

/* A party's dial address list: a count and room for eleven entries (at most ten are used). */
#define PT_DIAL_LIST_COUNT        0  /* int32: entries in use */
#define PT_DIAL_LIST_ENTRIES      4  /* 11 x PT_DialAddress */
#define PT_DIAL_LIST_SIZE      4415  /* size */
typedef struct PT_DialAddressList {
  int32_t count;
  PT_DialAddress entries[11];
} PT_DialAddressList;
PT_STATIC_ASSERT(sizeof(PT_DialAddressList) == 4415, PT_DialAddressList_sizeof);

/* ---- Records of object messages ----------------------------------------- */

/* Object message 2 (PT_MSG_CREATE_BLANK, handle 0): create a blank.
 * The stored field text (no terminator needed) lies inside the same record, usually
 * right after this layout; it is used only when length and offset are both positive
 * and the area lies wholly inside the record (otherwise result 7). */
#define PT_CREATE_BLANK_HOST_HANDLE      9  /* sent handle: the host's handle of the new blank */
#define PT_CREATE_BLANK_SESSION         13  /* sent handle: the host's session handle */
#define PT_CREATE_BLANK_KEY_LOW         17  /* sent int32: tariff key, low half (-1, -1 refuses the blank) */
#define PT_CREATE_BLANK_KEY_HIGH        21  /* sent int32: tariff key, high half; its low 4 bits are the tariff group */
#define PT_CREATE_BLANK_DATA_LENGTH     25  /* sent int32: length of the stored field text, 0 for a new order */
#define PT_CREATE_BLANK_DATA_OFFSET     29  /* sent int32: offset of the stored field text from the record's start */
#define PT_CREATE_BLANK_BLANK           33  /* answered handle: the module's handle of the new blank, 0 on refusal */
#define PT_CREATE_BLANK_MIN             37  /* shortest record accepted */
typedef struct PT_CreateBlankRecord {
  PT_RecordHeader header;
  uint32_t host_handle;
  uint32_t session;
  int32_t key_low;
  int32_t key_high;
  int32_t data_length;
  int32_t data_offset;
  uint32_t blank;
} PT_CreateBlankRecord;
PT_STATIC_ASSERT(sizeof(PT_CreateBlankRecord) == 37, PT_CreateBlankRecord_sizeof);

/* Object message 3 (PT_MSG_MACRO_VALUE): the typed value of one print macro.
 * The typed value area (PT_TypedValue) lies inside the record; an unknown macro leaves it as given. */
#define PT_MACRO_VALUE_BLANK            9  /* sent handle: the module's handle of the blank */
#define PT_MACRO_VALUE_NAME            13  /* sent text 32: macro name, zero-terminated */
#define PT_MACRO_VALUE_AREA_LENGTH     54  /* sent int32: length of the typed value area (above 0) */
#define PT_MACRO_VALUE_AREA_OFFSET     58  /* sent int32: offset of the typed value area (above 0) */
#define PT_MACRO_VALUE_FORM_ID         62  /* sent int32: print form id */
#define PT_MACRO_VALUE_MIN             66  /* shortest record accepted */
typedef struct PT_MacroValueRecord {
  PT_RecordHeader header;
  uint32_t blank;
  char name[33];
  uint8_t reserved_46[8];
  int32_t area_length;
  int32_t area_offset;
  int32_t form_id;
} PT_MacroValueRecord;
PT_STATIC_ASSERT(sizeof(PT_MacroValueRecord) == 66, PT_MacroValueRecord_sizeof);

/* Object message 4 (PT_MSG_PRINT_FORMS): the print form ids of the blank class.
 * The int32 ids follow at PT_PRINT_FORMS_IDS; the record is at least PT_PRINT_FORMS_MIN (14)
 * bytes. Room for fewer than one id answers false, result 2, with 4 at 9. */
#define PT_PRINT_FORMS_BYTES      9  /* both int32: in: room of the id array in bytes; out: bytes filled */
#define PT_PRINT_FORMS_IDS       13  /* the int32 ids */
#define PT_PRINT_FORMS_MIN       14  /* shortest record accepted */
#define PT_PRINT_FORMS_SIZE      13  /* size of the record */
typedef struct PT_PrintFormsRecord {
  PT_RecordHeader header;
  int32_t bytes;
} PT_PrintFormsRecord;
PT_STATIC_ASSERT(sizeof(PT_PrintFormsRecord) == 13, PT_PrintFormsRecord_sizeof);

/* Object message 5 (PT_MSG_MACRO_LIST): the macro descriptions of a print form. */
#define PT_MACRO_LIST_FORM_ID          9  /* sent int32: print form id */
#define PT_MACRO_LIST_CAPACITY        13  /* both int32: in: room in characters; out: the text's length when shorter */
#define PT_MACRO_LIST_TEXT_OFFSET     17  /* sent int32: offset of the text area (capacity + 1 bytes) */
#define PT_MACRO_LIST_MIN             21  /* shortest record accepted */
typedef struct PT_MacroListRecord {
  PT_RecordHeader header;
  int32_t form_id;
  int32_t capacity;
  int32_t text_offset;
} PT_MacroListRecord;
PT_STATIC_ASSERT(sizeof(PT_MacroListRecord) == 21, PT_MacroListRecord_sizeof);

/* A single 32-bit value at 9: object message 6 (class value, out), most blank messages and
 * many requests (see each number's comment). */
#define PT_VALUE_RECORD_VALUE      9  /* int32: the value; a Boolean answer is 0 or 1 */
#define PT_VALUE_RECORD_MIN       13  /* shortest record accepted */
typedef struct PT_ValueRecord {
  PT_RecordHeader header;
  int32_t value;
} PT_ValueRecord;
PT_STATIC_ASSERT(sizeof(PT_ValueRecord) == 13, PT_ValueRecord_sizeof);

/* ---- Records of blank messages ------------------------------------------ */

/* Blank message 0x30001 (PT_MSG_BLANK_SAVE_TEXT): the blank's stored field text.
 * The text (Windows-1251, lines "key=value" joined by CR LF, no terminator) is written at
 * PT_FIELD_TEXT_TEXT; the record is at least PT_FIELD_TEXT_MIN (14) bytes. Too little
 * room: answer false, nothing written but the length; ask again with that room. */
#define PT_FIELD_TEXT_LENGTH      9  /* both int32: in: room of the text area in bytes; out: length of the text */
#define PT_FIELD_TEXT_TEXT       13  /* the field text */
#define PT_FIELD_TEXT_MIN        14  /* shortest record accepted */
#define PT_FIELD_TEXT_SIZE       13  /* size of the record */
typedef struct PT_FieldTextRecord {
  PT_RecordHeader header;
  int32_t length;
} PT_FieldTextRecord;
PT_STATIC_ASSERT(sizeof(PT_FieldTextRecord) == 13, PT_FieldTextRecord_sizeof);

/* Blank messages 0x30002 and 0x30003 (get and set property). */
#define PT_PROPERTY_ID               9  /* sent int32: PT_PROP_* */
#define PT_PROPERTY_LENGTH          13  /* both int32: get: in room, out the value's length; set: the value's length */
#define PT_PROPERTY_DATA_OFFSET     17  /* sent int32: offset of the data area from the record's start (above 0) */
#define PT_PROPERTY_MIN             21  /* shortest record accepted */
typedef struct PT_PropertyRecord {
  PT_RecordHeader header;
  int32_t id;
  int32_t length;
  int32_t data_offset;
} PT_PropertyRecord;
PT_STATIC_ASSERT(sizeof(PT_PropertyRecord) == 21, PT_PropertyRecord_sizeof);

/* Blank message 0x3001A (PT_MSG_BLANK_CALL_STATE): a call's state changed. */
#define PT_CALL_VALUE_CALL       9  /* sent handle: the host's call handle */
#define PT_CALL_VALUE_VALUE     13  /* sent int32: the new state */
#define PT_CALL_VALUE_MIN       17  /* shortest record accepted */
typedef struct PT_CallValueRecord {
  PT_RecordHeader header;
  uint32_t call;
  int32_t value;
} PT_CallValueRecord;
PT_STATIC_ASSERT(sizeof(PT_CallValueRecord) == 17, PT_CallValueRecord_sizeof);

/* Blank message 0x30012 (PT_MSG_BLANK_TRANSLATE_NUMBER): the forms of a number. */
#define PT_TRANSLATE_NUMBER           9  /* sent counted 64 */
#define PT_TRANSLATE_SECOND_FORM     74  /* answered counted 64: the second form */
#define PT_TRANSLATE_FIRST_FORM     139  /* answered counted 64: the first form */
#define PT_TRANSLATE_MIN            204  /* shortest record accepted */
typedef struct PT_TranslateNumberRecord {
  PT_RecordHeader header;
  uint8_t number[65];
  uint8_t second_form[65];
  uint8_t first_form[65];
} PT_TranslateNumberRecord;
PT_STATIC_ASSERT(sizeof(PT_TranslateNumberRecord) == 204, PT_TranslateNumberRecord_sizeof);

/* Blank message 0x3001F (PT_MSG_BLANK_DIAL_ADDRESSES): a party's dial address list. */
#define PT_DIAL_ADDRESSES_LETTER      9  /* sent byte: party letter */
#define PT_DIAL_ADDRESSES_LIST       10  /* answered PT_DialAddressList: count 0 when the party has none */
#define PT_DIAL_ADDRESSES_MIN      4425  /* shortest record accepted */
typedef struct PT_DialAddressesRecord {
  PT_RecordHeader header;
  uint8_t letter;
  PT_DialAddressList list;
} PT_DialAddressesRecord;
PT_STATIC_ASSERT(sizeof(PT_DialAddressesRecord) == 4425, PT_DialAddressesRecord_sizeof);

/* Blank message 0x30027 (PT_MSG_BLANK_TALK_ENDED). */
#define PT_TALK_ENDED_KIND       9  /* sent int32 */
#define PT_TALK_ENDED_VALUE     13  /* sent byte */
#define PT_TALK_ENDED_MIN       14  /* shortest record accepted */
typedef struct PT_TalkEndedRecord {
  PT_RecordHeader header;
  int32_t kind;
  uint8_t value;
} PT_TalkEndedRecord;
PT_STATIC_ASSERT(sizeof(PT_TalkEndedRecord) == 14, PT_TalkEndedRecord_sizeof);

/* Blank message 0x3002A (PT_MSG_BLANK_KIND_TEXT). */
#define PT_KIND_TEXT_KIND      9  /* sent int32 */
#define PT_KIND_TEXT_TEXT     13  /* answered counted 100 */
#define PT_KIND_TEXT_MIN     114  /* shortest record accepted */
typedef struct PT_KindTextRecord {
  PT_RecordHeader header;
  int32_t kind;
  uint8_t text[101];
} PT_KindTextRecord;
PT_STATIC_ASSERT(sizeof(PT_KindTextRecord) == 114, PT_KindTextRecord_sizeof);

/* Blank message 0x3002B (PT_MSG_BLANK_PARTY_TEXT). */
#define PT_PARTY_TEXT_KIND        9  /* sent int32 */
#define PT_PARTY_TEXT_LETTER     13  /* sent byte: party letter */
#define PT_PARTY_TEXT_TEXT       14  /* answered counted 100 */
#define PT_PARTY_TEXT_MIN       119  /* shortest record accepted */
typedef struct PT_PartyTextRecord {
  PT_RecordHeader header;
  int32_t kind;
  uint8_t letter;
  uint8_t text[101];
  uint8_t reserved_115[4];
} PT_PartyTextRecord;
PT_STATIC_ASSERT(sizeof(PT_PartyTextRecord) == 119, PT_PartyTextRecord_sizeof);

/* Blank message 0x30040 (PT_MSG_BLANK_USER_CONFERENCE).
 * The count values follow at PT_USER_CONF_VALUES; the record is at least PT_USER_CONF_MIN
 * (22) bytes and must hold them all. */
#define PT_USER_CONF_CONFERENCE      9  /* sent int32: user conference id */
#define PT_USER_CONF_FLAG           13  /* sent byte */
#define PT_USER_CONF_COUNT          14  /* sent int32: number of int32 values from PT_USER_CONF_VALUES */
#define PT_USER_CONF_VALUES         18  /* count int32 values */
#define PT_USER_CONF_MIN            22  /* shortest record accepted */
#define PT_USER_CONF_SIZE           18  /* size of the record */
typedef struct PT_UserConferenceRecord {
  PT_RecordHeader header;
  int32_t conference;
  uint8_t flag;
  int32_t count;
} PT_UserConferenceRecord;
PT_STATIC_ASSERT(sizeof(PT_UserConferenceRecord) == 18, PT_UserConferenceRecord_sizeof);

/* ---- Records of window messages ----------------------------------------- */

/* Window message 0x50001 (PT_MSG_WINDOW_SHOW_STORED): show a stored blank read-only. */
#define PT_SHOW_STORED_WINDOW           9  /* answered handle: the order window's handle */
#define PT_SHOW_STORED_DATA_LENGTH     13  /* sent int32: length of the stored field text, 0 for none */
#define PT_SHOW_STORED_DATA_OFFSET     17  /* sent int32: its offset in the record; the text must be zero-terminated */
#define PT_SHOW_STORED_MIN             21  /* shortest record accepted */
typedef struct PT_ShowStoredRecord {
  PT_RecordHeader header;
  uint32_t window;
  int32_t data_length;
  int32_t data_offset;
} PT_ShowStoredRecord;
PT_STATIC_ASSERT(sizeof(PT_ShowStoredRecord) == 21, PT_ShowStoredRecord_sizeof);

/* Window message 0x50003 (PT_MSG_WINDOW_ANCHOR): the window's anchor point on the screen. */
#define PT_ANCHOR_X        9  /* answered int32 */
#define PT_ANCHOR_Y       13  /* answered int32 */
#define PT_ANCHOR_MIN     17  /* shortest record accepted */
typedef struct PT_AnchorRecord {
  PT_RecordHeader header;
  int32_t x;
  int32_t y;
} PT_AnchorRecord;
PT_STATIC_ASSERT(sizeof(PT_AnchorRecord) == 17, PT_AnchorRecord_sizeof);

/* Window message 0x50004 (PT_MSG_WINDOW_DESCRIBE_STORED): one line describing a stored blank. */
#define PT_DESCRIBE_TEXT             9  /* answered text 1028: at most 1024 characters and a zero */
#define PT_DESCRIBE_DATA_LENGTH   1038  /* sent int32: length of the stored field text */
#define PT_DESCRIBE_DATA_OFFSET   1042  /* sent int32: its offset in the record */
#define PT_DESCRIBE_MIN           1046  /* shortest record accepted */
typedef struct PT_DescribeStoredRecord {
  PT_RecordHeader header;
  char text[1029];
  int32_t data_length;
  int32_t data_offset;
} PT_DescribeStoredRecord;
PT_STATIC_ASSERT(sizeof(PT_DescribeStoredRecord) == 1046, PT_DescribeStoredRecord_sizeof);

/* ---- Records of the module's requests to the host ----------------------- */

/* Request 1 (PT_REQ_SEND_KEY): a key pressed in the order window. */
#define PT_SEND_KEY_KEY          9  /* both uint16: virtual key code; the host may change it */
#define PT_SEND_KEY_SHIFT       11  /* sent int32: PT_SHIFT_* bits */
#define PT_SEND_KEY_HANDLED     15  /* answered byte: not 0 when the host handled the key */
#define PT_SEND_KEY_SIZE        16  /* size of the record */
typedef struct PT_SendKeyRecord {
  PT_RecordHeader header;
  uint16_t key;
  int32_t shift;
  uint8_t handled;
} PT_SendKeyRecord;
PT_STATIC_ASSERT(sizeof(PT_SendKeyRecord) == 16, PT_SendKeyRecord_sizeof);

/* Request 4 (PT_REQ_CHANNEL_ATTRIBUTE): a text attribute of a channel. */
#define PT_CHANNEL_ATTR_CHANNEL        9  /* sent int32 */
#define PT_CHANNEL_ATTR_ATTRIBUTE     13  /* sent int32 */
#define PT_CHANNEL_ATTR_CAPACITY      17  /* sent int32: 32768 */
#define PT_CHANNEL_ATTR_TEXT          21  /* answered text 32768 */
#define PT_CHANNEL_ATTR_GUARD      32790  /* int32: 0 */
#define PT_CHANNEL_ATTR_SIZE       32794  /* size of the record */
typedef struct PT_ChannelAttributeRecord {
  PT_RecordHeader header;
  int32_t channel;
  int32_t attribute;
  int32_t capacity;
  char text[32769];
  int32_t guard;
} PT_ChannelAttributeRecord;
PT_STATIC_ASSERT(sizeof(PT_ChannelAttributeRecord) == 32794, PT_ChannelAttributeRecord_sizeof);

/* Request 5 (PT_REQ_PARAMETER), integer form: a host parameter (PT_PARAM_*). */
#define PT_PARAM_INT_ID               9  /* sent int32: parameter id */
#define PT_PARAM_INT_ANSWER_SIZE     13  /* sent int32: 4 */
#define PT_PARAM_INT_VALUE           17  /* answered int32 */
#define PT_PARAM_INT_SIZE            21  /* size of the record */
typedef struct PT_IntegerParameterRecord {
  PT_RecordHeader header;
  int32_t id;
  int32_t answer_size;
  int32_t value;
} PT_IntegerParameterRecord;
PT_STATIC_ASSERT(sizeof(PT_IntegerParameterRecord) == 21, PT_IntegerParameterRecord_sizeof);

/* Request 5 (PT_REQ_PARAMETER), text form (told apart by the record's size). */
#define PT_PARAM_TEXT_ID            9  /* sent int32: parameter id */
#define PT_PARAM_TEXT_CAPACITY     13  /* sent int32: 32768 */
#define PT_PARAM_TEXT_TEXT         17  /* answered text 32768 */
#define PT_PARAM_TEXT_GUARD     32786  /* int32: 0 */
#define PT_PARAM_TEXT_SIZE      32790  /* size of the record */
typedef struct PT_TextParameterRecord {
  PT_RecordHeader header;
  int32_t id;
  int32_t capacity;
  char text[32769];
  int32_t guard;
} PT_TextParameterRecord;
PT_STATIC_ASSERT(sizeof(PT_TextParameterRecord) == 32790, PT_TextParameterRecord_sizeof);

/* Requests 8 and 11 (PT_REQ_PRINT, PT_REQ_PRINT_FORM), sent on the blank's host handle. */
#define PT_PRINT_BLANK        9  /* sent handle: the module's handle of the blank (for object message 3) */
#define PT_PRINT_FORM_ID     13  /* sent int32: print form id (8) or the caller's integer (11) */
#define PT_PRINT_SIZE        17  /* size of the record */
typedef struct PT_PrintRecord {
  PT_RecordHeader header;
  uint32_t blank;
  int32_t form_id;
} PT_PrintRecord;
PT_STATIC_ASSERT(sizeof(PT_PrintRecord) == 17, PT_PrintRecord_sizeof);

/* Request 12 (PT_REQ_CHECK_NUMBER): a name or number check. */
#define PT_CHECK_NUMBER_TEXT       9  /* sent text 64 */
#define PT_CHECK_NUMBER_VALUE     74  /* answered int32 */
#define PT_CHECK_NUMBER_SIZE      78  /* size of the record */
typedef struct PT_CheckNumberRecord {
  PT_RecordHeader header;
  char text[65];
  int32_t value;
} PT_CheckNumberRecord;
PT_STATIC_ASSERT(sizeof(PT_CheckNumberRecord) == 78, PT_CheckNumberRecord_sizeof);

/* Session request 0x1000C (PT_REQ_SESSION_ATTACH_CALL); also blank request 0x3000E. */
#define PT_ATTACH_CALL_LETTER      9  /* sent byte: party letter */
#define PT_ATTACH_CALL_CALL       10  /* both handle: 0x1000C: the call to attach; 0x3000E: out, the party's call */
#define PT_ATTACH_CALL_SIZE       14  /* size of the record */
typedef struct PT_AttachCallRecord {
  PT_RecordHeader header;
  uint8_t letter;
  uint32_t call;
} PT_AttachCallRecord;
PT_STATIC_ASSERT(sizeof(PT_AttachCallRecord) == 14, PT_AttachCallRecord_sizeof);

/* Call requests 0x2000E, 0x20022 and 0x20024: a text of the call. */
#define PT_CALL_TEXT_CAPACITY      9  /* sent int32: 128 */
#define PT_CALL_TEXT_TEXT         13  /* answered text 128 */
#define PT_CALL_TEXT_GUARD       142  /* int32: 0 */
#define PT_CALL_TEXT_SIZE        146  /* size of the record */
typedef struct PT_CallTextRecord {
  PT_RecordHeader header;
  int32_t capacity;
  char text[129];
  int32_t guard;
} PT_CallTextRecord;
PT_STATIC_ASSERT(sizeof(PT_CallTextRecord) == 146, PT_CallTextRecord_sizeof);

/* A date-time at 9: call request 0x2000C, blank requests 0x30002 and 0x3001D. */
#define PT_DATETIME_TIME      9  /* answered date-time: days since 30 December 1899, local time */
#define PT_DATETIME_SIZE     17  /* size of the record */
typedef struct PT_DateTimeRecord {
  PT_RecordHeader header;
  double time;
} PT_DateTimeRecord;
PT_STATIC_ASSERT(sizeof(PT_DateTimeRecord) == 17, PT_DateTimeRecord_sizeof);

/* Call requests 0x20015 (read) and 0x20016 (set) the call's dial address. */
#define PT_CALL_DIAL_NO_ENTRY      9  /* both byte: 0x20015 out: 0 when the call has one; 0x20016 in: 1 when no entry is given */
#define PT_CALL_DIAL_ENTRY        10  /* both PT_DialAddress */
#define PT_CALL_DIAL_SIZE        411  /* size of the record */
typedef struct PT_CallDialAddressRecord {
  PT_RecordHeader header;
  uint8_t no_entry;
  PT_DialAddress entry;
} PT_CallDialAddressRecord;
PT_STATIC_ASSERT(sizeof(PT_CallDialAddressRecord) == 411, PT_CallDialAddressRecord_sizeof);

/* Call request 0x20025 (PT_REQ_CALL_TARIFF_COUNTERS). */
#define PT_COUNTERS_UNUSED      9  /* answered int32, relayed unread */
#define PT_COUNTERS_CALL_VALUE 13  /* answered int32: the call's value */
#define PT_COUNTERS_CALL_END   17  /* answered date-time: when the call ended */
#define PT_COUNTERS_CALL_START 25  /* answered date-time: when the call started */
#define PT_COUNTERS_SIZE       33  /* size of the record */
typedef struct PT_TariffCountersRecord {
  PT_RecordHeader header;
  int32_t unused;
  int32_t call_value;
  double call_end;
  double call_start;
} PT_TariffCountersRecord;
PT_STATIC_ASSERT(sizeof(PT_TariffCountersRecord) == 33, PT_TariffCountersRecord_sizeof);

/* Call request 0x20026 (PT_REQ_CALL_INFO_TEXT): the call's information text.
 * Its size field says 14 although the module's buffer holds all of this layout:
 * the capacity at 9 is what bounds the answer. */
#define PT_INFO_TEXT_LENGTH      9  /* both int32: in: capacity 32782; out: bytes written */
#define PT_INFO_TEXT_TEXT       13  /* answered bytes 32782 */
#define PT_INFO_TEXT_SIZE    32795  /* size of the record */
typedef struct PT_InfoTextRecord {
  PT_RecordHeader header;
  int32_t length;
  uint8_t text[32782];
} PT_InfoTextRecord;
PT_STATIC_ASSERT(sizeof(PT_InfoTextRecord) == 32795, PT_InfoTextRecord_sizeof);

/* Blank request 0x3000A (PT_REQ_BLANK_SHOW_MESSAGE): a message for the operator. */
#define PT_SHOW_MESSAGE_LENGTH      9  /* sent int32: bytes of the text with its zero, at most 256 */
#define PT_SHOW_MESSAGE_TEXT       13  /* sent text 256 */
#define PT_SHOW_MESSAGE_GUARD     270  /* int32: 0 */
#define PT_SHOW_MESSAGE_SIZE      274  /* size of the record */
typedef struct PT_ShowMessageRecord {
  PT_RecordHeader header;
  int32_t length;
  char text[257];
  int32_t guard;
} PT_ShowMessageRecord;
PT_STATIC_ASSERT(sizeof(PT_ShowMessageRecord) == 274, PT_ShowMessageRecord_sizeof);

/* Blank request 0x3001C (PT_REQ_BLANK_NUMBER_A): the blank's calling number. */
#define PT_NUMBER_A_ROOM       9  /* sent int32: 64 */
#define PT_NUMBER_A_TEXT      13  /* answered text 64 */
#define PT_NUMBER_A_GUARD     78  /* int32: 0 */
#define PT_NUMBER_A_SIZE      82  /* size of the record */
typedef struct PT_NumberARecord {
  PT_RecordHeader header;
  int32_t room;
  char text[65];
  int32_t guard;
} PT_NumberARecord;
PT_STATIC_ASSERT(sizeof(PT_NumberARecord) == 82, PT_NumberARecord_sizeof);

/* Blank request 0x3001E (PT_REQ_BLANK_TARIFF_KEY): the blank's tariff key. */
#define PT_TARIFF_KEY_KEY_SIZE      9  /* sent int32: 8 */
#define PT_TARIFF_KEY_KEY_LOW      13  /* both int32: -1 sent */
#define PT_TARIFF_KEY_KEY_HIGH     17  /* both int32: -1 sent */
#define PT_TARIFF_KEY_SIZE         25  /* size of the record */
typedef struct PT_TariffKeyRecord {
  PT_RecordHeader header;
  int32_t key_size;
  int32_t key_low;
  int32_t key_high;
  uint8_t reserved_21[4];
} PT_TariffKeyRecord;
PT_STATIC_ASSERT(sizeof(PT_TariffKeyRecord) == 25, PT_TariffKeyRecord_sizeof);

/* Connection request 0x40010 (PT_REQ_CONN_CREATE_CONF). */
#define PT_CREATE_CONF_CONFERENCE        9  /* both int32: in: the current id (-2 none); out: the new id */
#define PT_CREATE_CONF_BASE_CHANNEL     13  /* sent int32 */
#define PT_CREATE_CONF_SIZE             17  /* size of the record */
typedef struct PT_CreateConferenceRecord {
  PT_RecordHeader header;
  int32_t conference;
  int32_t base_channel;
} PT_CreateConferenceRecord;
PT_STATIC_ASSERT(sizeof(PT_CreateConferenceRecord) == 17, PT_CreateConferenceRecord_sizeof);

/* Connection request 0x40012 (PT_REQ_CONN_ADD_CHANNELS): add channels to a user conference.
 * The record is 22 + 4 x count bytes: count int32 channels at PT_ADD_CHANNELS_CHANNELS,
 * then four unused bytes. */
#define PT_ADD_CHANNELS_CONFERENCE      9  /* sent int32 */
#define PT_ADD_CHANNELS_FLAG           13  /* sent byte: 0 */
#define PT_ADD_CHANNELS_COUNT          14  /* sent int32 */
#define PT_ADD_CHANNELS_CHANNELS       18  /* count int32 channels */
#define PT_ADD_CHANNELS_SIZE           18  /* size of the record */
typedef struct PT_AddChannelsRecord {
  PT_RecordHeader header;
  int32_t conference;
  uint8_t flag;
  int32_t count;
} PT_AddChannelsRecord;
PT_STATIC_ASSERT(sizeof(PT_AddChannelsRecord) == 18, PT_AddChannelsRecord_sizeof);

/* Request 0x50001 (PT_REQ_QUERY): the envelope of a query record.
 * The query record follows at PT_ENVELOPE_QUERY, then one spare byte: the envelope is
 * query size + 14 bytes. The host answers into the copy at 13 and may state fewer
 * bytes back at 9; the module never copies back more than the query holds. */
#define PT_ENVELOPE_QUERY_SIZE      9  /* both uint32: in: the query record's size; out: bytes of it answered */
#define PT_ENVELOPE_QUERY          13  /* the query record */
#define PT_ENVELOPE_OVERHEAD       14  /* envelope size = query size + this */
#define PT_ENVELOPE_SIZE           13  /* size of the record */
typedef struct PT_QueryEnvelope {
  PT_RecordHeader header;
  uint32_t query_size;
} PT_QueryEnvelope;
PT_STATIC_ASSERT(sizeof(PT_QueryEnvelope) == 13, PT_QueryEnvelope_sizeof);

/* Request 0x50002 (PT_REQ_ERROR_TEXT): the text of a tariff error. */
#define PT_ERROR_TEXT_GROUP      9  /* sent int32: tariff group */
#define PT_ERROR_TEXT_CODE      13  /* sent int32: error code */
#define PT_ERROR_TEXT_TEXT      17  /* answered text 1024 */
#define PT_ERROR_TEXT_GUARD   1042  /* int32: 0 */
#define PT_ERROR_TEXT_SIZE    1046  /* size of the record */
typedef struct PT_ErrorTextRecord {
  PT_RecordHeader header;
  int32_t group;
  int32_t code;
  char text[1025];
  int32_t guard;
} PT_ErrorTextRecord;
PT_STATIC_ASSERT(sizeof(PT_ErrorTextRecord) == 1046, PT_ErrorTextRecord_sizeof);

/* ---- Query records carried inside PT_REQ_QUERY -------------------------- */

/* Query 5 (PT_QUERY_CALLING_PARTY): tell the tariff session who calls. */
#define PT_CALLER_TIME              48  /* sent date-time */
#define PT_CALLER_VALUE_A           56  /* sent int32 */
#define PT_CALLER_CHANNEL           60  /* sent int32 */
#define PT_CALLER_NUMBER            64  /* sent text 32 */
#define PT_CALLER_VALUE_B          101  /* sent int32 */
#define PT_CALLER_VALUE_C          105  /* sent int32 */
#define PT_CALLER_CALL_TEXT        109  /* sent text 64 */
#define PT_CALLER_VALUE_D          178  /* sent int32 */
#define PT_CALLER_ZONE             182  /* answered int32: zone id */
#define PT_CALLER_CALLER_NUMBER    190  /* answered text 64 */
#define PT_CALLER_SIZE             263  /* size of the record */
typedef struct PT_CallingPartyQuery {
  PT_QueryHeader header;
  double time;
  int32_t value_a;
  int32_t channel;
  char number[33];
  uint8_t reserved_97[4];
  int32_t value_b;
  int32_t value_c;
  char call_text[65];
  uint8_t reserved_174[4];
  int32_t value_d;
  int32_t zone;
  uint8_t reserved_186[4];
  char caller_number[65];
  uint8_t reserved_255[8];
} PT_CallingPartyQuery;
PT_STATIC_ASSERT(sizeof(PT_CallingPartyQuery) == 263, PT_CallingPartyQuery_sizeof);

/* Query 20 (PT_QUERY_AUTHORISE): authorise the paying account of a phone.
 * The account area (133 to the end, 794 bytes) starts like a query record of 794
 * bytes: its size in its first 4 bytes, with the number written over them. */
#define PT_AUTHORISE_TIME               48  /* sent date-time */
#define PT_AUTHORISE_MODE               56  /* sent int32 */
#define PT_AUTHORISE_KIND               60  /* sent int32: kind code */
#define PT_AUTHORISE_ZERO               64  /* sent byte: 0 */
#define PT_AUTHORISE_ZERO2              97  /* sent int32: 0 */
#define PT_AUTHORISE_ONE               109  /* sent int32: 1 */
#define PT_AUTHORISE_AREA_SIZE         113  /* sent int32: 794 */
#define PT_AUTHORISE_AREA_OFFSET       117  /* sent int32: 133 */
#define PT_AUTHORISE_NUMBER            133  /* sent text 64: over the start of the account area */
#define PT_AUTHORISE_ZERO3             198  /* sent int32: 0 */
#define PT_AUTHORISE_HOLDER            202  /* answered text 64 */
#define PT_AUTHORISE_INFO              271  /* answered text 100 */
#define PT_AUTHORISE_CITY              376  /* answered text 128 */
#define PT_AUTHORISE_STREET            509  /* answered text 128 */
#define PT_AUTHORISE_HOUSE             642  /* answered text 10 */
#define PT_AUTHORISE_FLAT              657  /* answered text 10 */
#define PT_AUTHORISE_PLACE_INFO        672  /* answered text 100 */
#define PT_AUTHORISE_ACCOUNT_NUMBER    777  /* answered int32 */
#define PT_AUTHORISE_ACCOUNT_TEXT      890  /* answered text 32 */
#define PT_AUTHORISE_SIZE              927  /* size of the record */
typedef struct PT_AuthoriseQuery {
  PT_QueryHeader header;
  double time;
  int32_t mode;
  int32_t kind;
  uint8_t zero;
  uint8_t reserved_65[32];
  int32_t zero2;
  uint8_t reserved_101[8];
  int32_t one;
  int32_t area_size;
  int32_t area_offset;
  uint8_t reserved_121[12];
  char number[65];
  int32_t zero3;
  char holder[65];
  uint8_t reserved_267[4];
  char info[101];
  uint8_t reserved_372[4];
  char city[129];
  uint8_t reserved_505[4];
  char street[129];
  uint8_t reserved_638[4];
  char house[11];
  uint8_t reserved_653[4];
  char flat[11];
  uint8_t reserved_668[4];
  char place_info[101];
  uint8_t reserved_773[4];
  int32_t account_number;
  uint8_t reserved_781[109];
  char account_text[33];
  uint8_t reserved_923[4];
} PT_AuthoriseQuery;
PT_STATIC_ASSERT(sizeof(PT_AuthoriseQuery) == 927, PT_AuthoriseQuery_sizeof);

/* Query 21 (PT_QUERY_ACCOUNT): the paying account. */
#define PT_ACCOUNT_BALANCE           52  /* answered money */
#define PT_ACCOUNT_CURRENCY          60  /* answered int32 */
#define PT_ACCOUNT_PAYMENT_TYPE      64  /* answered int32: 0 debit, 1 credit, 2 unlimited */
#define PT_ACCOUNT_LAST_KNOWN        68  /* answered byte: a last service is known */
#define PT_ACCOUNT_LAST_TYPE         73  /* answered int32: 11 automatic, 12 order */
#define PT_ACCOUNT_LAST_TIME         77  /* answered date-time */
#define PT_ACCOUNT_LAST_AMOUNT       85  /* answered money */
#define PT_ACCOUNT_LAST_CURRENCY     93  /* answered int32 */
#define PT_ACCOUNT_GROUP             97  /* answered int32: account group id */
#define PT_ACCOUNT_SIZE             109  /* size of the record */
typedef struct PT_AccountQuery {
  PT_QueryHeader header;
  uint8_t reserved_48[4];
  int64_t balance;
  int32_t currency;
  int32_t payment_type;
  uint8_t last_known;
  uint8_t reserved_69[4];
  int32_t last_type;
  double last_time;
  int64_t last_amount;
  int32_t last_currency;
  int32_t group;
  uint8_t reserved_101[8];
} PT_AccountQuery;
PT_STATIC_ASSERT(sizeof(PT_AccountQuery) == 109, PT_AccountQuery_sizeof);

/* Query 25 (PT_QUERY_TRANSLATE_NUMBER): the forms of a number. */
#define PT_NUMBER_FORMS_ZONE       48  /* sent int32 */
#define PT_NUMBER_FORMS_ZERO       52  /* sent int32: 0 */
#define PT_NUMBER_FORMS_NUMBER     56  /* sent text 64 */
#define PT_NUMBER_FORMS_PREFIX    125  /* answered text 64 */
#define PT_NUMBER_FORMS_SECOND    194  /* answered text 64 */
#define PT_NUMBER_FORMS_FIRST     263  /* answered text 64 */
#define PT_NUMBER_FORMS_THIRD     332  /* answered text 64 */
#define PT_NUMBER_FORMS_SIZE      401  /* size of the record */
typedef struct PT_NumberFormsQuery {
  PT_QueryHeader header;
  int32_t zone;
  int32_t zero;
  char number[65];
  uint8_t reserved_121[4];
  char prefix[65];
  uint8_t reserved_190[4];
  char second[65];
  uint8_t reserved_259[4];
  char first[65];
  uint8_t reserved_328[4];
  char third[65];
  uint8_t reserved_397[4];
} PT_NumberFormsQuery;
PT_STATIC_ASSERT(sizeof(PT_NumberFormsQuery) == 401, PT_NumberFormsQuery_sizeof);

/* Query 30 (PT_QUERY_OPEN_SERVICE): open a tariff service for one leg. */
#define PT_OPEN_SERVICE_LEG             48  /* sent int32: 2 party A, 0 party B */
#define PT_OPEN_SERVICE_KIND            52  /* sent int32: service kind */
#define PT_OPEN_SERVICE_TIME            56  /* sent date-time */
#define PT_OPEN_SERVICE_NUMBER          64  /* sent text 64: dial number */
#define PT_OPEN_SERVICE_SERVICES       133  /* sent text 1024: comma list */
#define PT_OPEN_SERVICE_CHANNEL       1158  /* sent int32 */
#define PT_OPEN_SERVICE_SERVICE_ID    1166  /* answered int32 */
#define PT_OPEN_SERVICE_PERIOD        1170  /* answered int32: recalculation period, seconds */
#define PT_OPEN_SERVICE_VALUE1        1174  /* answered int32 */
#define PT_OPEN_SERVICE_VALUE2        1178  /* answered int32 */
#define PT_OPEN_SERVICE_ALLOWED       1182  /* answered int32: allowed seconds */
#define PT_OPEN_SERVICE_CALL_NUMBER   1190  /* sent text 64 */
#define PT_OPEN_SERVICE_SIZE          1328  /* size of the record */
typedef struct PT_OpenServiceQuery {
  PT_QueryHeader header;
  int32_t leg;
  int32_t kind;
  double time;
  char number[65];
  uint8_t reserved_129[4];
  char services[1025];
  int32_t channel;
  uint8_t reserved_1162[4];
  int32_t service_id;
  int32_t period;
  int32_t value1;
  int32_t value2;
  int32_t allowed;
  uint8_t reserved_1186[4];
  char call_number[65];
  uint8_t reserved_1255[73];
} PT_OpenServiceQuery;
PT_STATIC_ASSERT(sizeof(PT_OpenServiceQuery) == 1328, PT_OpenServiceQuery_sizeof);

/* Query 31 (PT_QUERY_SERVICES_COST): cost of services. */
#define PT_SERVICES_COST_KEY_LOW      48  /* sent int32 */
#define PT_SERVICES_COST_KIND         52  /* sent int32 */
#define PT_SERVICES_COST_TIME         56  /* sent date-time */
#define PT_SERVICES_COST_NUMBER       64  /* sent text 64 */
#define PT_SERVICES_COST_SERVICES    133  /* sent text 1024 */
#define PT_SERVICES_COST_LEG        1162  /* sent int32 */
#define PT_SERVICES_COST_CHANNEL    1166  /* sent int32 */
#define PT_SERVICES_COST_AMOUNT     1178  /* answered money */
#define PT_SERVICES_COST_SIZE       1190  /* size of the record */
typedef struct PT_ServicesCostQuery {
  PT_QueryHeader header;
  int32_t key_low;
  int32_t kind;
  double time;
  char number[65];
  uint8_t reserved_129[4];
  char services[1025];
  uint8_t reserved_1158[4];
  int32_t leg;
  int32_t channel;
  uint8_t reserved_1170[8];
  int64_t amount;
  uint8_t reserved_1186[4];
} PT_ServicesCostQuery;
PT_STATIC_ASSERT(sizeof(PT_ServicesCostQuery) == 1190, PT_ServicesCostQuery_sizeof);

/* Query 40 (PT_QUERY_START_SERVICE): start a tariff service. */
#define PT_START_SERVICE_SERVICE_ID     48  /* sent int32 */
#define PT_START_SERVICE_START          52  /* sent date-time: -1.0 or now */
#define PT_START_SERVICE_CHANNEL        60  /* sent int32 */
#define PT_START_SERVICE_ZERO           64  /* sent int32: 0 */
#define PT_START_SERVICE_TIME           68  /* sent date-time */
#define PT_START_SERVICE_OPTION         76  /* sent int32 */
#define PT_START_SERVICE_NUMBER         80  /* sent text 64 */
#define PT_START_SERVICE_SERVICES      149  /* sent text 1024 */
#define PT_START_SERVICE_VALUE1       1178  /* answered int32 */
#define PT_START_SERVICE_VALUE2       1182  /* answered int32 */
#define PT_START_SERVICE_ALLOWED      1186  /* answered int32: allowed seconds */
#define PT_START_SERVICE_SIZE         1194  /* size of the record */
typedef struct PT_StartServiceQuery {
  PT_QueryHeader header;
  int32_t service_id;
  double start;
  int32_t channel;
  int32_t zero;
  double time;
  int32_t option;
  char number[65];
  uint8_t reserved_145[4];
  char services[1025];
  uint8_t reserved_1174[4];
  int32_t value1;
  int32_t value2;
  int32_t allowed;
  uint8_t reserved_1190[4];
} PT_StartServiceQuery;
PT_STATIC_ASSERT(sizeof(PT_StartServiceQuery) == 1194, PT_StartServiceQuery_sizeof);

/* Query 50 (PT_QUERY_RECALC_SERVICE): recalculate a running tariff service. */
#define PT_RECALC_SERVICE_SERVICE_ID      48  /* sent int32 */
#define PT_RECALC_SERVICE_SECONDS         52  /* sent int32: talk so far */
#define PT_RECALC_SERVICE_TIME            56  /* sent date-time */
#define PT_RECALC_SERVICE_FINAL           64  /* sent byte */
#define PT_RECALC_SERVICE_TARIFF_TIME     65  /* sent date-time */
#define PT_RECALC_SERVICE_SERVICES        73  /* sent text 1024 */
#define PT_RECALC_SERVICE_OPTION        1102  /* sent int32 */
#define PT_RECALC_SERVICE_VALUE1        1110  /* answered int32 */
#define PT_RECALC_SERVICE_VALUE2        1114  /* answered int32 */
#define PT_RECALC_SERVICE_ALLOWED       1118  /* answered int32: allowed seconds */
#define PT_RECALC_SERVICE_AMOUNT        1126  /* answered money */
#define PT_RECALC_SERVICE_VALUE3        1134  /* answered int32 */
#define PT_RECALC_SERVICE_ZERO          1138  /* sent int32: 0 */
#define PT_RECALC_SERVICE_SIZE          1146  /* size of the record */
typedef struct PT_RecalcServiceQuery {
  PT_QueryHeader header;
  int32_t service_id;
  int32_t seconds;
  double time;
  uint8_t final;
  double tariff_time;
  char services[1025];
  uint8_t reserved_1098[4];
  int32_t option;
  uint8_t reserved_1106[4];
  int32_t value1;
  int32_t value2;
  int32_t allowed;
  uint8_t reserved_1122[4];
  int64_t amount;
  int32_t value3;
  int32_t zero;
  uint8_t reserved_1142[4];
} PT_RecalcServiceQuery;
PT_STATIC_ASSERT(sizeof(PT_RecalcServiceQuery) == 1146, PT_RecalcServiceQuery_sizeof);

/* Query 60 (PT_QUERY_CLOSE_SERVICE): close a tariff service. */
#define PT_CLOSE_SERVICE_SERVICE_ID     48  /* sent int32 */
#define PT_CLOSE_SERVICE_SECONDS        52  /* sent int32 */
#define PT_CLOSE_SERVICE_TIME           56  /* sent date-time */
#define PT_CLOSE_SERVICE_END_CODE       64  /* sent int32 */
#define PT_CLOSE_SERVICE_OPTION         68  /* sent int32 */
#define PT_CLOSE_SERVICE_SERVICES       72  /* sent text 1024 */
#define PT_CLOSE_SERVICE_AMOUNT       1105  /* answered money */
#define PT_CLOSE_SERVICE_VALUE        1113  /* answered int32 */
#define PT_CLOSE_SERVICE_ZERO         1121  /* sent int32: 0 */
#define PT_CLOSE_SERVICE_CALL_START   1129  /* sent date-time */
#define PT_CLOSE_SERVICE_CALL_END     1137  /* sent date-time */
#define PT_CLOSE_SERVICE_CALL_VALUE   1145  /* sent int32 */
#define PT_CLOSE_SERVICE_SIZE         1270  /* size of the record */
typedef struct PT_CloseServiceQuery {
  PT_QueryHeader header;
  int32_t service_id;
  int32_t seconds;
  double time;
  int32_t end_code;
  int32_t option;
  char services[1025];
  uint8_t reserved_1097[8];
  int64_t amount;
  int32_t value;
  uint8_t reserved_1117[4];
  int32_t zero;
  uint8_t reserved_1125[4];
  double call_start;
  double call_end;
  int32_t call_value;
  uint8_t reserved_1149[121];
} PT_CloseServiceQuery;
PT_STATIC_ASSERT(sizeof(PT_CloseServiceQuery) == 1270, PT_CloseServiceQuery_sizeof);

/* One entry of query 70. */
#define PT_OFFERED_ITEM_ENTRY_SIZE       0  /* sent uint32: 76 */
#define PT_OFFERED_ITEM_CODE             4  /* answered uint16 */
#define PT_OFFERED_ITEM_NAME             8  /* answered text 12: short name */
#define PT_OFFERED_ITEM_DESCRIPTION     24  /* answered text 48 */
#define PT_OFFERED_ITEM_SIZE            76  /* size */
typedef struct PT_OfferedItem {
  uint32_t entry_size;
  uint16_t code;
  uint8_t reserved_6[2];
  char name[13];
  uint8_t reserved_21[3];
  char description[49];
  uint8_t reserved_73[3];
} PT_OfferedItem;
PT_STATIC_ASSERT(sizeof(PT_OfferedItem) == 76, PT_OfferedItem_sizeof);

/* Query 70 (PT_QUERY_OFFERED): services and service notes on offer. */
#define PT_OFFERED_KIND      48  /* sent int32: service kind */
#define PT_OFFERED_COUNT     52  /* both int32: in: room, 100; out: entries */
#define PT_OFFERED_FIRST     56  /* sent int32: 60, offset of the first entry */
#define PT_OFFERED_ITEMS     60  /* answered 100 x PT_OfferedItem */
#define PT_OFFERED_SIZE    7660  /* size of the record */
typedef struct PT_OfferedQuery {
  PT_QueryHeader header;
  int32_t kind;
  int32_t count;
  int32_t first;
  PT_OfferedItem items[100];
} PT_OfferedQuery;
PT_STATIC_ASSERT(sizeof(PT_OfferedQuery) == 7660, PT_OfferedQuery_sizeof);

/* Query 71 (PT_QUERY_LONGEST_ONE_LEG): longest talk on one leg. */
#define PT_LEG_DURATION_KIND         48  /* sent int32 */
#define PT_LEG_DURATION_TIME         52  /* sent date-time */
#define PT_LEG_DURATION_SERVICES     60  /* sent text 1024 */
#define PT_LEG_DURATION_NUMBER     1089  /* sent text 64 */
#define PT_LEG_DURATION_LEG        1158  /* sent int32 */
#define PT_LEG_DURATION_SECONDS    1162  /* answered int32 */
#define PT_LEG_DURATION_CHANNEL    1170  /* sent int32 */
#define PT_LEG_DURATION_SIZE       1174  /* size of the record */
typedef struct PT_LegDurationQuery {
  PT_QueryHeader header;
  int32_t kind;
  double time;
  char services[1025];
  uint8_t reserved_1085[4];
  char number[65];
  uint8_t reserved_1154[4];
  int32_t leg;
  int32_t seconds;
  uint8_t reserved_1166[4];
  int32_t channel;
} PT_LegDurationQuery;
PT_STATIC_ASSERT(sizeof(PT_LegDurationQuery) == 1174, PT_LegDurationQuery_sizeof);

/* Query 72 (PT_QUERY_LEG_COST): cost of one leg. */
#define PT_LEG_COST_KIND               48  /* sent int32 */
#define PT_LEG_COST_LEG                52  /* sent int32 */
#define PT_LEG_COST_NUMBER             56  /* sent text 64 */
#define PT_LEG_COST_SERVICES          125  /* sent text 1024 */
#define PT_LEG_COST_ONE1             1162  /* sent int32: 1 */
#define PT_LEG_COST_ONE2             1166  /* sent int32: 1 */
#define PT_LEG_COST_CHANNEL          1170  /* sent int32 */
#define PT_LEG_COST_TIME_OFFSET      1174  /* sent int32: 1186 */
#define PT_LEG_COST_SECONDS_OFFSET   1178  /* sent int32: 1194 */
#define PT_LEG_COST_AMOUNT_OFFSET    1182  /* sent int32: 1198 */
#define PT_LEG_COST_TIME             1186  /* sent date-time */
#define PT_LEG_COST_SECONDS          1194  /* sent int32 */
#define PT_LEG_COST_AMOUNT           1198  /* both money: in: -10000; out: the cost */
#define PT_LEG_COST_SIZE             1206  /* size of the record */
typedef struct PT_LegCostQuery {
  PT_QueryHeader header;
  int32_t kind;
  int32_t leg;
  char number[65];
  uint8_t reserved_121[4];
  char services[1025];
  uint8_t reserved_1150[12];
  int32_t one1;
  int32_t one2;
  int32_t channel;
  int32_t time_offset;
  int32_t seconds_offset;
  int32_t amount_offset;
  double time;
  int32_t seconds;
  int64_t amount;
} PT_LegCostQuery;
PT_STATIC_ASSERT(sizeof(PT_LegCostQuery) == 1206, PT_LegCostQuery_sizeof);

/* One leg of query 80. */
#define PT_TALK_LEG_ENTRY_SIZE      0  /* sent uint32: 1110 */
#define PT_TALK_LEG_NUMBER          4  /* sent text 64 */
#define PT_TALK_LEG_SERVICES       73  /* sent text 1024 */
#define PT_TALK_LEG_LEG          1102  /* sent int32 */
#define PT_TALK_LEG_CHANNEL      1106  /* sent int32 */
#define PT_TALK_LEG_SIZE         1110  /* size */
typedef struct PT_TalkLeg {
  uint32_t entry_size;
  char number[65];
  uint8_t reserved_69[4];
  char services[1025];
  uint8_t reserved_1098[4];
  int32_t leg;
  int32_t channel;
} PT_TalkLeg;
PT_STATIC_ASSERT(sizeof(PT_TalkLeg) == 1110, PT_TalkLeg_sizeof);

/* Query 80 (PT_QUERY_LONGEST_TWO_LEGS): longest talk on one or two legs. */
#define PT_TALK_DURATION_KEY_LOW       48  /* sent int32 */
#define PT_TALK_DURATION_KIND          52  /* sent int32 */
#define PT_TALK_DURATION_TIME          56  /* sent date-time */
#define PT_TALK_DURATION_SECONDS       64  /* answered int32 */
#define PT_TALK_DURATION_LEG_COUNT     72  /* sent int32: 1 or 2 */
#define PT_TALK_DURATION_FIRST         76  /* sent int32: 80, offset of the first leg */
#define PT_TALK_DURATION_LEGS          80  /* sent 2 x PT_TalkLeg */
#define PT_TALK_DURATION_SIZE        2300  /* size of the record */
typedef struct PT_TalkDurationQuery {
  PT_QueryHeader header;
  int32_t key_low;
  int32_t kind;
  double time;
  int32_t seconds;
  uint8_t reserved_68[4];
  int32_t leg_count;
  int32_t first;
  PT_TalkLeg legs[2];
} PT_TalkDurationQuery;
PT_STATIC_ASSERT(sizeof(PT_TalkDurationQuery) == 2300, PT_TalkDurationQuery_sizeof);

/* The entry of query 300 asked for one dialling code. */
#define PT_CODE_ENTRY_ENTRY_SIZE      0  /* sent uint32: 506 */
#define PT_CODE_ENTRY_CODE            4  /* answered text 16 */
#define PT_CODE_ENTRY_PLACES         25  /* answered text 128 */
#define PT_CODE_ENTRY_SPECIAL1      158  /* answered text 80 */
#define PT_CODE_ENTRY_SPECIAL2      243  /* answered text 80 */
#define PT_CODE_ENTRY_SPECIAL3      328  /* answered text 80 */
#define PT_CODE_ENTRY_SPECIAL4      413  /* answered text 80 */
#define PT_CODE_ENTRY_VALUE         498  /* answered int32 */
#define PT_CODE_ENTRY_ATTRIBUTE     502  /* answered int32 */
#define PT_CODE_ENTRY_SIZE          506  /* size */
typedef struct PT_CodeEntry {
  uint32_t entry_size;
  char code[17];
  uint8_t reserved_21[4];
  char places[129];
  uint8_t reserved_154[4];
  char special1[81];
  uint8_t reserved_239[4];
  char special2[81];
  uint8_t reserved_324[4];
  char special3[81];
  uint8_t reserved_409[4];
  char special4[81];
  uint8_t reserved_494[4];
  int32_t value;
  int32_t attribute;
} PT_CodeEntry;
PT_STATIC_ASSERT(sizeof(PT_CodeEntry) == 506, PT_CodeEntry_sizeof);

/* An entry of query 300 asked for places by name. */
#define PT_PLACE_ENTRY_ENTRY_SIZE      0  /* sent uint32: 158 */
#define PT_PLACE_ENTRY_CODE            4  /* answered text 16 */
#define PT_PLACE_ENTRY_PLACES         25  /* answered text 128 */
#define PT_PLACE_ENTRY_SIZE          158  /* size */
typedef struct PT_PlaceEntry {
  uint32_t entry_size;
  char code[17];
  uint8_t reserved_21[4];
  char places[129];
  uint8_t reserved_154[4];
} PT_PlaceEntry;
PT_STATIC_ASSERT(sizeof(PT_PlaceEntry) == 158, PT_PlaceEntry_sizeof);

/* Query 300 (PT_QUERY_CODES_AND_PLACES) for one dialling code. */
#define PT_CODE_CODE        48  /* sent text 16 */
#define PT_CODE_ZERO       177  /* sent int32: 0 */
#define PT_CODE_BY_NAME    181  /* sent int32: 0 */
#define PT_CODE_COUNT      185  /* both int32: in: 1; out: entries */
#define PT_CODE_FIRST      189  /* sent int32: 193 */
#define PT_CODE_ENTRY      193  /* answered PT_CodeEntry */
#define PT_CODE_SIZE       699  /* size of the record */
typedef struct PT_CodeQuery {
  PT_QueryHeader header;
  char code[17];
  uint8_t reserved_65[112];
  int32_t zero;
  int32_t by_name;
  int32_t count;
  int32_t first;
  PT_CodeEntry entry;
} PT_CodeQuery;
PT_STATIC_ASSERT(sizeof(PT_CodeQuery) == 699, PT_CodeQuery_sizeof);

/* Query 300 (PT_QUERY_CODES_AND_PLACES) for places by name. */
#define PT_PLACES_NAME        48  /* sent text 128 */
#define PT_PLACES_ZERO       177  /* sent int32: 0 */
#define PT_PLACES_BY_NAME    181  /* sent int32: 1 */
#define PT_PLACES_COUNT      185  /* both int32: in: room, 100; out: entries */
#define PT_PLACES_FIRST      189  /* sent int32: 193 */
#define PT_PLACES_ENTRIES    193  /* answered 101 x PT_PlaceEntry */
#define PT_PLACES_SIZE     16151  /* size of the record */
typedef struct PT_PlacesQuery {
  PT_QueryHeader header;
  char name[129];
  int32_t zero;
  int32_t by_name;
  int32_t count;
  int32_t first;
  PT_PlaceEntry entries[101];
} PT_PlacesQuery;
PT_STATIC_ASSERT(sizeof(PT_PlacesQuery) == 16151, PT_PlacesQuery_sizeof);

/* An entry of query 301. */
#define PT_GROUP_ENTRY_ENTRY_SIZE      0  /* sent uint32: 145 */
#define PT_GROUP_ENTRY_ID              4  /* answered int32: group id */
#define PT_GROUP_ENTRY_NAME            8  /* answered text 128 */
#define PT_GROUP_ENTRY_SIZE          145  /* size */
typedef struct PT_GroupEntry {
  uint32_t entry_size;
  int32_t id;
  char name[129];
  uint8_t reserved_137[8];
} PT_GroupEntry;
PT_STATIC_ASSERT(sizeof(PT_GroupEntry) == 145, PT_GroupEntry_sizeof);

/* Query 301 (PT_QUERY_ACCOUNT_GROUPS): account groups. */
#define PT_GROUPS_ONE         48  /* sent int32: 1 */
#define PT_GROUPS_COUNT       52  /* both int32: in: room, 200; out: entries */
#define PT_GROUPS_FIRST       56  /* sent int32: 60 */
#define PT_GROUPS_ENTRIES     60  /* answered 201 x PT_GroupEntry */
#define PT_GROUPS_SIZE     29205  /* size of the record */
typedef struct PT_GroupsQuery {
  PT_QueryHeader header;
  int32_t one;
  int32_t count;
  int32_t first;
  PT_GroupEntry entries[201];
} PT_GroupsQuery;
PT_STATIC_ASSERT(sizeof(PT_GroupsQuery) == 29205, PT_GroupsQuery_sizeof);

/* An entry of query 302. */
#define PT_CURRENCY_ENTRY_ENTRY_SIZE      0  /* sent uint32: 45 */
#define PT_CURRENCY_ENTRY_CODE            4  /* answered int32 */
#define PT_CURRENCY_ENTRY_NAME            8  /* answered text 32 */
#define PT_CURRENCY_ENTRY_SIZE           45  /* size */
typedef struct PT_CurrencyEntry {
  uint32_t entry_size;
  int32_t code;
  char name[33];
  uint8_t reserved_41[4];
} PT_CurrencyEntry;
PT_STATIC_ASSERT(sizeof(PT_CurrencyEntry) == 45, PT_CurrencyEntry_sizeof);

/* Query 302 (PT_QUERY_CURRENCIES): currencies. */
#define PT_CURRENCIES_COUNT       48  /* both int32: in: room, 100; out: entries */
#define PT_CURRENCIES_FIRST       52  /* sent int32: 56 */
#define PT_CURRENCIES_ENTRIES     56  /* answered 101 x PT_CurrencyEntry */
#define PT_CURRENCIES_SIZE      4601  /* size of the record */
typedef struct PT_CurrenciesQuery {
  PT_QueryHeader header;
  int32_t count;
  int32_t first;
  PT_CurrencyEntry entries[101];
} PT_CurrenciesQuery;
PT_STATIC_ASSERT(sizeof(PT_CurrenciesQuery) == 4601, PT_CurrenciesQuery_sizeof);

/* Query 303 (PT_QUERY_PHONE_INFO): what the host knows of a phone. */
#define PT_PHONE_INFO_PHONE     48  /* sent text 64 */
#define PT_PHONE_INFO_ZERO     113  /* sent int32: 0 */
#define PT_PHONE_INFO_VALUE    117  /* answered int32 */
#define PT_PHONE_INFO_TEXT     121  /* answered text 100 */
#define PT_PHONE_INFO_SIZE     226  /* size of the record */
typedef struct PT_PhoneInfoQuery {
  PT_QueryHeader header;
  char phone[65];
  int32_t zero;
  int32_t value;
  char text[101];
  uint8_t reserved_222[4];
} PT_PhoneInfoQuery;
PT_STATIC_ASSERT(sizeof(PT_PhoneInfoQuery) == 226, PT_PhoneInfoQuery_sizeof);

/* An entry of query 304. */
#define PT_ZONE_ENTRY_ENTRY_SIZE      0  /* sent uint32: 269 */
#define PT_ZONE_ENTRY_CODE            4  /* answered int32 */
#define PT_ZONE_ENTRY_NAME            8  /* answered text 256 */
#define PT_ZONE_ENTRY_SIZE          269  /* size */
typedef struct PT_ZoneEntry {
  uint32_t entry_size;
  int32_t code;
  char name[257];
  uint8_t reserved_265[4];
} PT_ZoneEntry;
PT_STATIC_ASSERT(sizeof(PT_ZoneEntry) == 269, PT_ZoneEntry_sizeof);

/* Query 304 (PT_QUERY_ZONES): input zones. */
#define PT_ZONES_COUNT       48  /* both int32: in: room, 100; out: entries */
#define PT_ZONES_FIRST       52  /* sent int32: 56 */
#define PT_ZONES_ENTRIES     56  /* answered 101 x PT_ZoneEntry */
#define PT_ZONES_SIZE     27225  /* size of the record */
typedef struct PT_ZonesQuery {
  PT_QueryHeader header;
  int32_t count;
  int32_t first;
  PT_ZoneEntry entries[101];
} PT_ZonesQuery;
PT_STATIC_ASSERT(sizeof(PT_ZonesQuery) == 27225, PT_ZonesQuery_sizeof);

/* An entry of query 305. */
#define PT_SUBSCRIBER_ENTRY_ENTRY_SIZE      0  /* sent uint32: 523 */
#define PT_SUBSCRIBER_ENTRY_NAME            4  /* answered text 100 */
#define PT_SUBSCRIBER_ENTRY_PHONES        109  /* answered text 64 */
#define PT_SUBSCRIBER_ENTRY_STREET        283  /* answered text 100 */
#define PT_SUBSCRIBER_ENTRY_HOUSE         388  /* answered text 10 */
#define PT_SUBSCRIBER_ENTRY_FLAT          403  /* answered text 10 */
#define PT_SUBSCRIBER_ENTRY_SIZE          523  /* size */
typedef struct PT_SubscriberEntry {
  uint32_t entry_size;
  char name[101];
  uint8_t reserved_105[4];
  char phones[65];
  uint8_t reserved_174[109];
  char street[101];
  uint8_t reserved_384[4];
  char house[11];
  uint8_t reserved_399[4];
  char flat[11];
  uint8_t reserved_414[109];
} PT_SubscriberEntry;
PT_STATIC_ASSERT(sizeof(PT_SubscriberEntry) == 523, PT_SubscriberEntry_sizeof);

/* Query 305 (PT_QUERY_SUBSCRIBERS): subscribers by name. */
#define PT_SUBSCRIBERS_ONE         48  /* sent int32: 1 */
#define PT_SUBSCRIBERS_NAME        52  /* sent text 100 */
#define PT_SUBSCRIBERS_COUNT      466  /* both int32: in: room, 100; out: entries */
#define PT_SUBSCRIBERS_FIRST      470  /* sent int32: 474 */
#define PT_SUBSCRIBERS_ENTRIES    474  /* answered 101 x PT_SubscriberEntry */
#define PT_SUBSCRIBERS_SIZE     53297  /* size of the record */
typedef struct PT_SubscribersQuery {
  PT_QueryHeader header;
  int32_t one;
  char name[101];
  uint8_t reserved_153[313];
  int32_t count;
  int32_t first;
  PT_SubscriberEntry entries[101];
} PT_SubscribersQuery;
PT_STATIC_ASSERT(sizeof(PT_SubscribersQuery) == 53297, PT_SubscribersQuery_sizeof);

#pragma pack(pop)

#ifdef __cplusplus
}
#endif

#endif /* ROUNDUP_PLUGIN_ABI_H */

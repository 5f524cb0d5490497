/* The binary interface between an operator workstation (the host) and the
 * mp_Roundup plug-in module. Host authors include this header; the module
 * itself is built against it. Plain C so that any host language can mirror it.
 *
 * Every record that crosses the interface is packed and little-endian and
 * begins with the 9-byte header below; never cast a struct onto a record,
 * read the fields at their offsets. */
#ifndef ROUNDUP_PLUGIN_ABI_H
#define ROUNDUP_PLUGIN_ABI_H

#include <stdint.h>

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

#ifdef __cplusplus
extern "C" {
#endif

/* Lowest byte of the answer: non-zero = the host served the request. */
typedef uint8_t (PT_CALL *HostCallback)(int32_t kind_code, uintptr_t handle,
                                        uint32_t request, void *record,
                                        int32_t *result);

typedef uint8_t (PT_CALL *PT_InitializeFn)(uintptr_t owner_window, int32_t *kind_code,
                                           const char **kind_name, HostCallback callback,
                                           int32_t *result);
typedef uint8_t (PT_CALL *PT_FinalizeFn)(int32_t *result);
typedef uint8_t (PT_CALL *PT_ProcessMessageFn)(uintptr_t handle, uint32_t message,
                                               void *record, int32_t *result);

#ifndef ROUNDUP_NO_EXPORT_PROTOTYPES
PT_EXPORT uint8_t PT_CALL PT_Initialize(uintptr_t owner_window, int32_t *kind_code,
                                        const char **kind_name, HostCallback callback,
                                        int32_t *result) PT_NOEXCEPT;
PT_EXPORT uint8_t PT_CALL PT_Finalize(int32_t *result) PT_NOEXCEPT;
PT_EXPORT uint8_t PT_CALL PT_ProcessMessage(uintptr_t handle, uint32_t message,
                                            void *record, int32_t *result) PT_NOEXCEPT;
#endif

/* ---- Record header ------------------------------------------------------ */
#define PT_REC_SIZE     0   /* uint32: size of the whole record, header included */
#define PT_REC_RESULT   4   /* int32: result code of the exchange */
#define PT_REC_SUCCESS  8   /* byte: 1 = the handling side succeeded */
#define PT_REC_PAYLOAD  9
#define PT_REC_HEADER_SIZE 9

/* ---- Result codes --------------------------------------------------------- */
#define PT_RC_OK                 0
#define PT_RC_EXCEPTION          1
#define PT_RC_FAILED             2   /* no record, unreadable record, handler failure */
#define PT_RC_NOT_HANDLED        3
#define PT_RC_NOT_FOUND          4
#define PT_RC_PROPERTY_UNSERVED  6
#define PT_RC_TOO_SHORT          7
#define PT_RC_HOST_UNREACHABLE  10
#define PT_RC_SHOW_FAILED      101
#define PT_RC_HIDE_FAILED      102
#define PT_RC_CREATE_FAILED    201
#define PT_RC_MACRO_FAILED     601

/* ---- Messages from the host: object class (0x0000) ------------------------ */
#define PT_MSG_RELEASE_OBJECT    0x00000001u
#define PT_MSG_CREATE_BLANK      0x00000002u  /* min 37 */
#define PT_MSG_MACRO_VALUE       0x00000003u  /* min 66 */
#define PT_MSG_PRINT_FORMS       0x00000004u  /* min 14 */
#define PT_MSG_MACRO_LIST        0x00000005u  /* min 21 */
#define PT_MSG_CLASS_VALUE       0x00000006u  /* min 13 */

/* ---- Messages from the host: blank class (0x0003) ------------------------- */
#define PT_MSG_BLANK_SAVE_TEXT         0x00030001u
#define PT_MSG_BLANK_GET_PROPERTY      0x00030002u
#define PT_MSG_BLANK_SET_PROPERTY      0x00030003u
#define PT_MSG_BLANK_READY_TO_CONNECT  0x0003000Fu
#define PT_MSG_BLANK_CAN_CONNECT_PARTY 0x00030010u
#define PT_MSG_BLANK_HAS_CALL          0x00030011u
#define PT_MSG_BLANK_TRANSLATE_NUMBER  0x00030012u
#define PT_MSG_BLANK_REFRESH_STATE     0x00030014u
#define PT_MSG_BLANK_REFRESH_WINDOW    0x00030015u
#define PT_MSG_BLANK_TIMER             0x00030016u
#define PT_MSG_BLANK_HOST_NOTICE       0x00030017u
#define PT_MSG_BLANK_CALL_ATTACHED     0x00030018u
#define PT_MSG_BLANK_CALL_DETACHED     0x00030019u
#define PT_MSG_BLANK_CALL_STATE        0x0003001Au
#define PT_MSG_BLANK_CALL_TARIFF       0x0003001Bu
#define PT_MSG_BLANK_CALL_RELEASED     0x0003001Cu
#define PT_MSG_BLANK_CALL_CODE         0x0003001Du
#define PT_MSG_BLANK_CALL_ANSWERED     0x0003001Eu
#define PT_MSG_BLANK_DIAL_ADDRESSES    0x0003001Fu
#define PT_MSG_BLANK_BEFORE_TALK       0x00030020u
#define PT_MSG_BLANK_PREPARE_DIAL      0x00030021u
#define PT_MSG_BLANK_CHECK_TIME_LIMIT  0x00030022u
#define PT_MSG_BLANK_RESET_DIAL        0x00030023u
#define PT_MSG_BLANK_CAN_CONTINUE_TALK 0x00030024u
#define PT_MSG_BLANK_RETARIFF_TALK     0x00030025u
#define PT_MSG_BLANK_TALK_CHECKPOINT   0x00030026u
#define PT_MSG_BLANK_TALK_ENDED        0x00030027u
#define PT_MSG_BLANK_SHOW_IN_WINDOW    0x00030028u
#define PT_MSG_BLANK_HIDE_WINDOW       0x00030029u
#define PT_MSG_BLANK_KIND_TEXT         0x0003002Au
#define PT_MSG_BLANK_PARTY_TEXT        0x0003002Bu
#define PT_MSG_BLANK_RESYNC_TARIFF     0x0003002Cu
#define PT_MSG_BLANK_CALL_INFO         0x0003002Du
#define PT_MSG_BLANK_HOST_FLAGS        0x0003002Eu
#define PT_MSG_BLANK_CAN_ARCHIVE       0x00030033u
#define PT_MSG_BLANK_CAN_ANNUL         0x00030034u
#define PT_MSG_BLANK_CAN_POSTPONE      0x00030035u
#define PT_MSG_BLANK_ARCHIVE           0x0003003Du
#define PT_MSG_BLANK_ANNUL             0x0003003Eu
#define PT_MSG_BLANK_POSTPONE          0x0003003Fu
#define PT_MSG_BLANK_USER_CONFERENCE   0x00030040u
#define PT_MSG_BLANK_CONFERENCE_STATE  0x00030041u
#define PT_MSG_BLANK_CALL_JOINED       0x00030042u

/* ---- Messages from the host: window class (0x0005) ------------------------ */
#define PT_MSG_WINDOW_SHOW_STORED      0x00050001u  /* min 21 */
#define PT_MSG_WINDOW_HIDE             0x00050002u
#define PT_MSG_WINDOW_ANCHOR           0x00050003u  /* min 17 */
#define PT_MSG_WINDOW_DESCRIBE_STORED  0x00050004u  /* min 1046 */

/* ---- Requests to the host: module-wide (handle 0) ------------------------- */
#define PT_REQ_SEND_KEY            1u
#define PT_REQ_ACTIVATION_VETO     2u
#define PT_REQ_CURRENT_SESSION     3u
#define PT_REQ_TEXT_QUERY          4u
#define PT_REQ_PARAMETER           5u
#define PT_REQ_WINDOW_SHOWN        6u
#define PT_REQ_WINDOW_HIDDEN       7u
#define PT_REQ_PRINT               8u   /* handle: blank */
#define PT_REQ_PRINT_FORM         11u   /* handle: blank */
#define PT_REQ_NAME_QUERY         12u
/* The same requests under the names of what they ask. */
#define PT_REQ_CHANNEL_ATTRIBUTE   PT_REQ_TEXT_QUERY   /* min 32794 */
#define PT_REQ_CHECK_NUMBER        PT_REQ_NAME_QUERY   /* 78 */

/* Shift state of request 1 (a set of bits). */
#define PT_SHIFT_SHIFT         1
#define PT_SHIFT_ALT           2
#define PT_SHIFT_CTRL          4
#define PT_SHIFT_LEFT_BUTTON   8
#define PT_SHIFT_RIGHT_BUTTON 16
#define PT_SHIFT_MIDDLE_BUTTON 32
#define PT_SHIFT_DOUBLE_CLICK 64

/* ---- Requests to the host: session (handle: session) ---------------------- */
#define PT_REQ_SESSION_FORGET      0x00010001u
#define PT_REQ_SESSION_CALL        0x00010005u
#define PT_REQ_SESSION_REPORT_CALL 0x00010006u
#define PT_REQ_SESSION_LOCK        0x00010007u
#define PT_REQ_SESSION_UNLOCK      0x00010008u
#define PT_REQ_SESSION_REQUEUE     0x0001000Bu
#define PT_REQ_SESSION_ATTACH_CALL 0x0001000Cu
#define PT_REQ_SESSION_DUPLICATED  0x0001000Fu
#define PT_REQ_SESSION_SELECTED    0x0001001Fu

/* ---- Requests to the host: call (handle: call) ---------------------------- */
#define PT_REQ_CALL_STATE          0x00020003u
#define PT_REQ_CALL_PHASE          0x00020004u
#define PT_REQ_CALL_INDICATOR      0x00020005u
#define PT_REQ_CALL_PARTY          0x00020006u
#define PT_REQ_CALL_VALUE_C        0x0002000Bu
#define PT_REQ_CALL_TIME           0x0002000Cu
#define PT_REQ_CALL_CHANNEL        0x0002000Du
#define PT_REQ_CALL_NUMBER         0x0002000Eu
#define PT_REQ_CALL_VALUE_F        0x0002000Fu
#define PT_REQ_CALL_VALUE_10       0x00020010u
#define PT_REQ_CALL_AUTODIAL       0x00020013u
#define PT_REQ_CALL_SET_AUTODIAL   0x00020014u
#define PT_REQ_CALL_DIAL_ADDRESS   0x00020015u
#define PT_REQ_CALL_SET_DIAL_ADDR  0x00020016u
#define PT_REQ_CALL_COMMAND_18     0x00020018u
#define PT_REQ_CALL_INCOMING       0x00020019u
#define PT_REQ_CALL_SET_STATE      0x0002001Cu
#define PT_REQ_CALL_DIAL           0x0002001Du
#define PT_REQ_CALL_HANG_UP        0x0002001Eu
#define PT_REQ_CALL_RELEASE_LINE   0x0002001Fu
#define PT_REQ_CALL_TEXT           0x00020022u
#define PT_REQ_CALL_VALUE_A        0x00020023u
#define PT_REQ_CALL_CLI            0x00020024u
#define PT_REQ_CALL_TARIFF_COUNTERS 0x00020025u
#define PT_REQ_CALL_INFO_TEXT      0x00020026u

/* ---- Requests to the host: blank (handle: the host's handle of the blank) -- */
#define PT_REQ_BLANK_ORDER_NUMBER  0x00030001u
#define PT_REQ_BLANK_ORDER_TIME    0x00030002u
#define PT_REQ_BLANK_SHOW_MESSAGE  0x0003000Au
#define PT_REQ_BLANK_CALL          0x0003000Eu
#define PT_REQ_BLANK_CONNECTION    0x0003000Fu
#define PT_REQ_BLANK_ARCHIVE       0x00030015u
#define PT_REQ_BLANK_ANNUL         0x00030016u
#define PT_REQ_BLANK_POSTPONE      0x00030017u
#define PT_REQ_BLANK_DUPLICATE     0x00030018u
#define PT_REQ_BLANK_EXECUTE       0x00030019u
#define PT_REQ_BLANK_TARIFF_ERROR  0x0003001Au
#define PT_REQ_BLANK_ZONE          0x0003001Bu
#define PT_REQ_BLANK_NUMBER_A      0x0003001Cu
#define PT_REQ_BLANK_HOST_TIME     0x0003001Du
#define PT_REQ_BLANK_TARIFF_KEY    0x0003001Eu

/* ---- Requests to the host: connection (handle: connection) ---------------- */
#define PT_REQ_CONN_STATE          0x00040002u
#define PT_REQ_CONN_TIME_WARNING   0x00040008u
#define PT_REQ_CONN_END            0x0004000Eu
#define PT_REQ_CONN_CREATE_CONF    0x00040010u
#define PT_REQ_CONN_DELETE_CONF    0x00040011u
#define PT_REQ_CONN_ADD_CHANNELS   0x00040012u

/* ---- Requests to the host: tariff (handle 0) ------------------------------ */
#define PT_REQ_QUERY               0x00050001u  /* envelope of a query record */
#define PT_REQ_ERROR_TEXT          0x00050002u

/* ---- Query records carried by PT_REQ_QUERY -------------------------------- */
#define PT_QRY_SIZE        0
#define PT_QRY_CODE        4
#define PT_QRY_LIMIT      12
#define PT_QRY_KEY_LOW    16
#define PT_QRY_KEY_HIGH   20
#define PT_QRY_STATUS     24
#define PT_QRY_RESULT     28
#define PT_QRY_PAYLOAD    48
#define PT_QRY_HEADER_SIZE 48

#define PT_QUERY_CALLING_PARTY      5
#define PT_QUERY_AUTHORISE         20
#define PT_QUERY_ACCOUNT           21
#define PT_QUERY_TRANSLATE_NUMBER  25
#define PT_QUERY_OPEN_SERVICE      30
#define PT_QUERY_SERVICES_COST     31
#define PT_QUERY_START_SERVICE     40
#define PT_QUERY_RECALC_SERVICE    50
#define PT_QUERY_CLOSE_SERVICE     60
#define PT_QUERY_OFFERED           70
#define PT_QUERY_LONGEST_ONE_LEG   71
#define PT_QUERY_LEG_COST          72
#define PT_QUERY_LONGEST_TWO_LEGS  80
#define PT_QUERY_DIRECTORY_300    300
#define PT_QUERY_ACCOUNT_GROUPS   301
#define PT_QUERY_DIRECTORY_302    302
#define PT_QUERY_DIRECTORY_303    303
#define PT_QUERY_DIRECTORY_304    304
#define PT_QUERY_DIRECTORY_305    305
/* The directory queries under the names of what they ask. */
#define PT_QUERY_CODES_AND_PLACES PT_QUERY_DIRECTORY_300  /* one code, or a place name */
#define PT_QUERY_CURRENCIES       PT_QUERY_DIRECTORY_302
#define PT_QUERY_PHONE_INFO       PT_QUERY_DIRECTORY_303
#define PT_QUERY_ZONES            PT_QUERY_DIRECTORY_304
#define PT_QUERY_SUBSCRIBERS      PT_QUERY_DIRECTORY_305

/* The module's kind: the conference-call order. */
#define PT_KIND_CONFERENCE 14

#ifdef __cplusplus
}
#endif

#endif /* ROUNDUP_PLUGIN_ABI_H */

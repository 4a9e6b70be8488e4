// The module that brings the database server's client library: only the remote connection
// modes load it (see client.h).
#include "platform/pgstore/client.h"

// C linkage and default visibility keep this name unmangled and exported, so dlsym in
// LoadClientModule finds it by kClientEntry.
extern "C" __attribute__((visibility("default"))) const pgstore::ClientCalls* torva_pgstore_client_calls() {
    // The table is built on the first call. Its size is sizeof(ClientCalls) as this module was
    // compiled, and LoadClientModule refuses the module when that differs from its own.
    static const pgstore::ClientCalls calls{
        .size = sizeof(pgstore::ClientCalls),
        .conninfoParse = &PQconninfoParse,
        .conninfoFree = &PQconninfoFree,
        .freemem = &PQfreemem,
        .connectdbParams = &PQconnectdbParams,
        .status = &PQstatus,
        .errorMessage = &PQerrorMessage,
        .connectionNeedsPassword = &PQconnectionNeedsPassword,
        .setNoticeProcessor = &PQsetNoticeProcessor,
        .finish = &PQfinish,
        .exec = &PQexec,
        .prepare = &PQprepare,
        .execPrepared = &PQexecPrepared,
        .resultStatus = &PQresultStatus,
        .resultErrorField = &PQresultErrorField,
        .cmdStatus = &PQcmdStatus,
        .cmdTuples = &PQcmdTuples,
        .ntuples = &PQntuples,
        .getisnull = &PQgetisnull,
        .getvalue = &PQgetvalue,
        .getlength = &PQgetlength,
        .unescapeBytea = &PQunescapeBytea,
        .clear = &PQclear,
        .consumeInput = &PQconsumeInput,
        .notifies = &PQnotifies,
        .socket = &PQsocket,
        .transactionStatus = &PQtransactionStatus,
    };
    // The table is static, so this pointer stays valid for as long as the module stays loaded.
    return &calls;
}

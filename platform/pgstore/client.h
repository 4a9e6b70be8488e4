#pragma once

#include <libpq-fe.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace pgstore {

// The calls this layer makes of the database server's client library. The library comes with
// a module of our own that fills this table, loaded the first time a remote connection mode
// needs it: a program that only opens networks in files never loads the client library, nor
// the libraries that it brings.
struct ClientCalls {
    // The size of the table the module was built with: a module of another build is refused.
    size_t size;
    decltype(&::PQconninfoParse) conninfoParse;
    decltype(&::PQconninfoFree) conninfoFree;
    decltype(&::PQfreemem) freemem;
    decltype(&::PQconnectdbParams) connectdbParams;
    decltype(&::PQstatus) status;
    decltype(&::PQerrorMessage) errorMessage;
    decltype(&::PQconnectionNeedsPassword) connectionNeedsPassword;
    decltype(&::PQsetNoticeProcessor) setNoticeProcessor;
    decltype(&::PQfinish) finish;
    decltype(&::PQexec) exec;
    decltype(&::PQprepare) prepare;
    decltype(&::PQexecPrepared) execPrepared;
    decltype(&::PQresultStatus) resultStatus;
    decltype(&::PQresultErrorField) resultErrorField;
    decltype(&::PQcmdStatus) cmdStatus;
    decltype(&::PQcmdTuples) cmdTuples;
    decltype(&::PQntuples) ntuples;
    decltype(&::PQgetisnull) getisnull;
    decltype(&::PQgetvalue) getvalue;
    decltype(&::PQgetlength) getlength;
    decltype(&::PQunescapeBytea) unescapeBytea;
    decltype(&::PQclear) clear;
    decltype(&::PQconsumeInput) consumeInput;
    decltype(&::PQnotifies) notifies;
    decltype(&::PQsocket) socket;
    decltype(&::PQtransactionStatus) transactionStatus;
};

// The module's file name and the function it gives its table by.
inline constexpr const char* kClientModule = "libtorva_pgstore_client.so";
inline constexpr const char* kClientEntry = "torva_pgstore_client_calls";

// The client's calls, loading the module on first use. Raises store::kStoreError, naming the
// module and where it was looked for, when it cannot be loaded.
const ClientCalls& Client();

// Where the module is looked for (runtime::ModuleFile): beside this layer's code or in the
// installed libraries' folder, never on a search path that the environment can change.
std::filesystem::path ClientModulePath();

// The table of the module in `file`, or why that module cannot be used.
struct LoadedClient {
    const ClientCalls* calls = nullptr;
    std::string error;
};
LoadedClient LoadClientModule(const std::filesystem::path& file);

}  // namespace pgstore

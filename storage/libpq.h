// libpq's functions, loaded the first time a PostgreSQL library is opened. A program that never
// opens one (hobcalc-cli on a SQLite file or a batch, the parts window on one) does not load
// libpq and what it brings along (TLS, Kerberos, LDAP): several megabytes of every process.
#pragma once

#include <libpq-fe.h>

namespace storage {

struct LibPq {
  decltype(&::PQconnectdb) connectdb;
  decltype(&::PQstatus) status;
  decltype(&::PQerrorMessage) errorMessage;
  decltype(&::PQfinish) finish;
  decltype(&::PQreset) reset;
  decltype(&::PQsetClientEncoding) setClientEncoding;
  decltype(&::PQexec) exec;
  decltype(&::PQprepare) prepare;
  decltype(&::PQexecPrepared) execPrepared;
  decltype(&::PQresultStatus) resultStatus;
  decltype(&::PQresultErrorField) resultErrorField;
  decltype(&::PQresultErrorMessage) resultErrorMessage;
  decltype(&::PQclear) clear;
  decltype(&::PQntuples) ntuples;
  decltype(&::PQnfields) nfields;
  decltype(&::PQftype) ftype;
  decltype(&::PQgetisnull) getisnull;
  decltype(&::PQgetvalue) getvalue;
  decltype(&::PQgetlength) getlength;
  decltype(&::PQcmdTuples) cmdTuples;
};

// libpq, loaded once; Error(Unreachable) with the loader's words when it cannot be.
const LibPq& Pq();

}  // namespace storage

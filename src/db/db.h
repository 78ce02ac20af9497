#pragma once

// Firebird client access. Usage:
//
//   // The client library is loaded at run time: on the station C:\Windows\System32\fbclient.dll
//   // of the machine, else a host path. A failed load is retried on the next connect.
//   auto library = db::ClientLibrary::forStation(os.paths());  // or ClientLibrary::atPath(...)
//
//   db::Connection connection(library);
//   connection.connect({.server = "127.0.0.1/3050", .database = "/data/shop.fdb",
//                       .user = "SYSDBA", .password = settings.DbAdminPassword});
//   // TCP/IP, dialect 3, character set WIN1252 (texts in and out are UTF-8 in the program).
//
//   db::Transaction transaction(connection);   // read committed, record versions, wait
//   transaction.start();
//   db::Statement insert(transaction, "insert into t(a, b) values (:a, :b)");   // prepared
//   insert.set("a", std::int64_t{1});          // by name, any case; Value: NULL, text,
//   insert.set("b", std::string("text"));      // integer, double, DateTime
//   insert.execute();
//
//   db::Statement select(transaction, "select a, b from t where a > :low");
//   select.set("low", std::int64_t{0});
//   select.open();
//   while (select.fetch()) {
//       std::string b = select.text("B");      // columns by name, any case; NULL reads as ""
//       std::int64_t a = select.integer("a");  // or select.value("a") / select.row()
//   }
//   // select.fetchAll() gives every row as db::Row.
//
//   // A loop resolves names once and then binds by position (each place of a name counts):
//   const auto at = insert.positionsOf("a");  // {0}
//   insert.setAt(at.front(), std::int64_t{2});
//   // insert.inputTypes() gives the parameters' types as the server prepared them; declaration()
//   // (db/param_type.h) writes one as SQL. A text with "?" markers of its own (an EXECUTE BLOCK
//   // whose body uses ":name" for its variables) goes to the server as written:
//   db::Statement block(transaction, "execute block (x integer = ?) as begin ... end",
//                       db::ParamStyle::Positional);
//   block.setAt(0, std::int64_t{7});
//
//   auto call = db::Statement::procedure(transaction, "SelectDate");  // execute procedure
//   call.execute();
//   db::DateTime d = call.dateTime("d");       // its output parameters form row()
//   transaction.commit();                       // or rollback(); the destructor rolls back
//
//   // Errors: every failure throws db::Error; what() is Firebird's own text (e.g. "Unable to
//   // complete network request to host ..."), gdsCode()/sqlCode()/sqlState() its codes. A
//   // missing client library gives a text naming the library ("fbclient.dll").
//   connection.close();   // rolls back what is active, never throws; reconnect() reopens it
//
// Lifetimes: the ClientLibrary outlives its connections; statements keep their transaction by
// reference, so declare the transaction first. Transactions and statements may outlive a
// disconnect: after reconnect() transactions start again and statements prepare themselves
// again. The connection must be declared before them (it is closed last).

#include "db/client_library.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/param_type.h"
#include "db/row.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "db/value.h"

#pragma once
// A small HTTP server of the test's own on 127.0.0.1, in the test's thread: one answer per
// request, chosen by the test from the request it got, every request kept (so a test
// counts the calls made of it). Never the bank.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "currency/riksbank_answer.h"

namespace numora::testing {

inline QByteArray Response(int status, const QByteArray& body, const QByteArray& extraHeaders = {}) {
  return "HTTP/1.1 " + QByteArray::number(status) +
         " X\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// One answer per request, chosen by the test from the request it got. An answer may also
// be silence (the time-out), or a body streamed without a length until the client hangs up.
class LocalHttpServer : public QObject {
 public:
  struct Reply {
    QByteArray bytes;          // written at once, then the connection is closed
    bool silent = false;       // nothing is ever written
    qint64 streamedBytes = 0;  // a 200 without a length, then this many bytes of blanks
  };

  LocalHttpServer() {
    EXPECT_TRUE(server_.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::Accept);
  }
  quint16 Port() const { return server_.serverPort(); }
  QString Base() const { return QStringLiteral("http://127.0.0.1:%1/swea/v1").arg(Port()); }
  QUrl LatestUrl() const { return QUrl(QString::fromStdString(LatestRatesUrl(Base().toStdString()))); }

  std::function<Reply(const QByteArray& request)> answer;
  QList<QByteArray> requests;
  qint64 streamed = 0;  // bytes of a streamed body written so far

 private:
  void Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto buffer = std::make_shared<QByteArray>();
      connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        if (!buffer->contains("\r\n\r\n")) return;
        requests << *buffer;
        Answer(socket, answer(*buffer));
        buffer->clear();
      });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  void Answer(QTcpSocket* socket, const Reply& reply) {
    if (reply.silent) return;
    if (reply.streamedBytes == 0) {
      socket->write(reply.bytes);
      socket->disconnectFromHost();
      return;
    }
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
    const qint64 total = reply.streamedBytes;
    auto more = [this, socket, total] {
      // Written as the client reads, so that the bytes written say how much it took.
      if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0) return;
      if (streamed >= total) {
        socket->disconnectFromHost();
        return;
      }
      const QByteArray chunk(64 * 1024, ' ');
      streamed += socket->write(chunk);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, more);
    more();
  }

  QTcpServer server_;
};

inline LocalHttpServer::Reply Bytes(const QByteArray& bytes) { return {bytes, false, 0}; }

}  // namespace numora::testing

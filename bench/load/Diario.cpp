/*
 * Builds each journal line as a JSON object and hands it to one private writer, which stamps it
 * with station and time, appends it and flushes; start, outcome and event lines differ only in the
 * fields they bring.
 */
#include "Diario.h"

#include <QDateTime>
#include <QJsonDocument>
#include <stdexcept>

TDiarioCarga::TDiarioCarga(const QString& arquivo, const QString& estacao) : arquivo_(arquivo), estacao_(estacao)
{
    // Append keeps the lines an existing file of that name already holds.
    if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("diário ilegível: " + arquivo.toStdString());
}

void TDiarioCarga::escreve(QJsonObject linha)
{
    // Inserted last, these two replace any "ws" or "t" the caller put in.
    linha.insert(QStringLiteral("ws"), estacao_);
    linha.insert(QStringLiteral("t"), QDateTime::currentMSecsSinceEpoch());
    // Compact output escapes line breaks inside strings, so a message of several boxes joined by
    // "\n" still takes one line.
    arquivo_.write(QJsonDocument(linha).toJson(QJsonDocument::Compact));
    arquivo_.write("\n");
    // The page cache keeps what a killed process wrote; only the machine's crash loses it.
    arquivo_.flush();
}

void TDiarioCarga::inicio(int seq, const QString& op, const QVariantMap& intencao)
{
    escreve({{"fase", "inicio"}, {"seq", seq}, {"op", op}, {"intencao", QJsonObject::fromVariantMap(intencao)}});
}

void TDiarioCarga::fim(int seq, const QString& op, const QString& fase, double ms, const QVariantMap& chaves,
                       const QVariantMap& valores, const QString& mensagem, const QString& classe, long codigo,
                       const QJsonObject& mais)
{
    QJsonObject l{{"fase", fase}, {"seq", seq}, {"op", op}, {"ms", ms}};
    // Empty fields are left out, so a reader must take a missing key as empty, or as 0 for
    // "codigo".
    if (!chaves.isEmpty())
        l.insert(QStringLiteral("chaves"), QJsonObject::fromVariantMap(chaves));
    if (!valores.isEmpty())
        l.insert(QStringLiteral("valores"), QJsonObject::fromVariantMap(valores));
    if (!mensagem.isEmpty())
        l.insert(QStringLiteral("msg"), mensagem);
    if (!classe.isEmpty())
        l.insert(QStringLiteral("classe"), classe);
    if (codigo != 0)
        l.insert(QStringLiteral("codigo"), double(codigo));
    // A key of `mais` equal to one set above replaces it.
    for (auto it = mais.begin(); it != mais.end(); ++it)
        l.insert(it.key(), it.value());
    escreve(l);
}

void TDiarioCarga::evento(const QString& tipo, const QString& texto)
{
    escreve({{"fase", tipo}, {"msg", texto}});
}

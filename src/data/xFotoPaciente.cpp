/*
 * Builds the owner tag of a patient's images and reads the newest matching picture through it with
 * one query; key 123 gives "paciente123".
 */
#include "data/xFotoPaciente.h"

#include "platform/db/Statement.h"

QString TipoImagemPaciente(qint64 codigopac)
{
    return QStringLiteral("paciente") + QString::number(codigopac);
}

std::optional<QByteArray> FotoPaciente(db::Database* imagens, db::Transaction* transacao, qint64 codigopac)
{
    if (!imagens)
        return std::nullopt;
    db::Statement q(*imagens, transacao);
    q.setSql(QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS\n"
                            "WHERE TIPO = :TIPO AND NOME = 'FOTO'\n"
                            "ORDER BY NUMERO DESC"));
    q.param("TIPO").setValue(TipoImagemPaciente(codigopac));
    q.execute();
    if (!q.next())
        return std::nullopt;
    const QVariant imagem = q.value(0);
    // A NULL picture becomes empty bytes, not nullopt, so that callers can tell it from a missing
    // row.
    QByteArray bytes = imagem.isNull() ? QByteArray() : imagem.toByteArray();
    q.close();
    return bytes;
}

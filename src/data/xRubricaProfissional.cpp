/*
 * Reads a professional's stored signature or initials from the image bank. One private query does
 * the reading, and the public routines differ in the row names they ask for and in whether they
 * return raw bytes or a decoded image. Missing data comes back as an empty array or a null image.
 */
#include "data/xRubricaProfissional.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

QByteArray primeiraImagemProfissional(db::Database* imagens, db::Transaction* transacao, int medico,
                                      const QString& nome, const QString& outroNome)
{
    // This has to come before the statement, which needs a real database to refer to.
    if (!imagens || medico <= 0)
        return {};
    db::Statement s(*imagens, transacao);
    // The order decides which row FIRST 1 keeps: lowest CODIGO, then lowest NUMERO. For
    // professional 12 the kind is "medicos12".
    s.setSql(QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS WHERE TIPO = :TIPO AND (NOME = :NOME OR NOME = :NOME1) "
                            "ORDER BY CODIGO, NUMERO"));
    s.param(QStringLiteral("TIPO")).setValue(QStringLiteral("medicos") + QString::number(medico));
    s.param(QStringLiteral("NOME")).setValue(nome);
    s.param(QStringLiteral("NOME1")).setValue(outroNome);
    s.execute();
    QByteArray imagem;
    if (s.next())
        imagem = s.value(0).toByteArray();
    s.close();
    return imagem;
}

}  // namespace WS_UNIDADE
}  // namespace

QByteArray AssinaturaDigitalizada(db::Database* imagens, db::Transaction* transacao, int medico,
                                  const QString& nome)
{
    // Passing the same name twice makes the query's OR match a single name.
    return WS_UNIDADE::primeiraImagemProfissional(imagens, transacao, medico, nome, nome);
}

QImage ImagemAssinaturaOuRubrica(db::Database* imagens, db::Transaction* transacao, int medico)
{
    const QByteArray bytes = WS_UNIDADE::primeiraImagemProfissional(
        imagens, transacao, medico, kAssinaturaDigitalizada, kRubricaDigitalizada);
    // No format is given, so Qt recognises it from the bytes; undecodable bytes also give a null
    // image.
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

QImage ImagemAssinaturaDigitalizada(db::Database* imagens, db::Transaction* transacao, int medico,
                                    const QString& nome, const char* formato)
{
    const QByteArray bytes = AssinaturaDigitalizada(imagens, transacao, medico, nome);
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes, formato);
}

QByteArray RubricaProfissional(db::Database* imagens, db::Transaction* transacao, int medico)
{
    return AssinaturaDigitalizada(imagens, transacao, medico, kRubricaDigitalizada);
}

#include "data/xRubricaProfissional.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

QByteArray AssinaturaDigitalizada(db::Database* imagens, db::Transaction* transacao, int medico,
                                  const QString& nome)
{
    if (!imagens || medico <= 0)
        return {};
    db::Statement s(*imagens, transacao);
    s.setSql(QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS WHERE TIPO = :TIPO AND NOME = :NOME "
                            "ORDER BY CODIGO, NUMERO"));
    s.param(QStringLiteral("TIPO")).setValue(QStringLiteral("medicos") + QString::number(medico));
    s.param(QStringLiteral("NOME")).setValue(nome);
    s.execute();
    QByteArray imagem;
    if (s.next())
        imagem = s.value(0).toByteArray();
    s.close();
    return imagem;
}

QImage ImagemAssinaturaDigitalizada(db::Database* imagens, db::Transaction* transacao, int medico,
                                    const QString& nome)
{
    const QByteArray bytes = AssinaturaDigitalizada(imagens, transacao, medico, nome);
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

QByteArray RubricaProfissional(db::Database* imagens, db::Transaction* transacao, int medico)
{
    return AssinaturaDigitalizada(imagens, transacao, medico, kRubricaDigitalizada);
}

#include "data/xRubricaProfissional.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

QByteArray RubricaProfissional(db::Database* imagens, db::Transaction* transacao, int medico)
{
    if (!imagens || medico <= 0)
        return {};
    db::Statement s(*imagens, transacao);
    s.setSql(QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS WHERE TIPO = :TIPO AND NOME = 'RUBRICA' ORDER BY NUMERO DESC"));
    s.param(QStringLiteral("TIPO")).setValue(QStringLiteral("medicos") + QString::number(medico));
    s.execute();
    QByteArray imagem;
    if (s.next())
        imagem = s.value(0).toByteArray();
    s.close();
    return imagem;
}

/*
 * Reads the guidance text of a procedure by its code and shows it, or a message that there is
 * none, in a warning box. The one-argument form needs SGBD and its Fatura connection to exist
 * already.
 */
#include "core/xOrientacaoProcedimento.h"

#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "core/xSGBD.h"

void OrientacaoProcedimento(const QString& codigo) { OrientacaoProcedimento(codigo, *SGBD->Fatura); }

void OrientacaoProcedimento(const QString& codigo, db::Database& banco)
{
    db::Statement st(banco);
    st.setSql(QStringLiteral("SELECT OBSERVACAO FROM SERVICOS WHERE A_CODAMB = :CODIGO AND TABELA = 1"));
    st.param(QStringLiteral("CODIGO")).setValue(codigo);
    st.execute();
    if (!st.next()) {
        ui::Dialogs::warning(QStringLiteral("Procedimento não encontrado"));
        return;
    }
    const QString notas = st.value(0).toString();
    st.close();
    // Trimming is for the test alone: notes of blanks count as empty, others show with their
    // spacing.
    if (notas.trimmed().isEmpty())
        ui::Dialogs::warning(QStringLiteral("Não Existe Nenhuma Orientação para realização desse procedimento"));
    else
        ui::Dialogs::warning(notas);
}

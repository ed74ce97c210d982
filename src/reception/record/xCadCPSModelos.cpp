// The installation's own documents of the attendance record: the templates of
// "&6 - Personalizado", the terms of the "Termo" button and the differentiated
// accommodation term.
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "inpatient/admission/xFicha_Termo.h"
#include "inpatient/admission/xTermo_AcomDiferenciada.h"
#include "platform/db/Statement.h"
#include "platform/ui/ExceptionGuard.h"
#include "printing/documents/xFicha_Memo2.h"

void TCad_CPS::criaMenusModelos()
{
    PreencheMenuTermos(*priv->PopTermo, priv->BitBtn5, [this](const QString& caption, int indice) { ImprimeModeloTermo(caption, indice); });
    ui::connect(priv->w_TermoBirvo, &QPushButton::clicked, this, [this] { w_TermoBirvoClick(); });
}

void TCad_CPS::ImprimeModeloPersonalizado(const QString& caption, int indice)
{
    // The layout goes by the name: the first template named so, whatever the letter case.
    const QString layout = db::scalar(*Dados->conexoes().Fatura,
                                      QStringLiteral("SELECT FIRST 1 LAYOUT FROM MEMORANDO "
                                                     "WHERE UPPER(DESCRICAO) = UPPER(:NOME) ORDER BY INDICE"),
                                      {{QStringLiteral("NOME"), TiraAtalho(caption)}}, Dados->conexoes().TransFatura)
                               .toString()
                               .trimmed();
    ImprimeMemorandoNoLeiaute(caption, indice, layout == QLatin1String("H"), CheckBox1->isChecked());
}

void TCad_CPS::ImprimeModeloTermo(const QString& caption, int indice)
{
    ImprimeTermo(caption, indice, CheckBox6->isChecked(), true);
}

void TCad_CPS::w_TermoBirvoClick()
{
    ImprimeTermoAcomDiferenciada();
}

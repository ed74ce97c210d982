// "Outros" of the record: the request form for admission, surgery or a specialised exam,
// prefilled with a plain-text summary of the current attendance. The summary reads the
// attendance's requests with a query of its own, so the shared request list is never moved;
// the history box gets its text back on every path.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/xGanchosSolicitaInter.h"
#include "consultation/xHistoricoLinhas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

void TCad_CPSMed::ligaResumoClinico()
{
    d_->BitBtn17->setToolTip(QStringLiteral("Solicitação de Exames Internos"));
    d_->BitBtn17->setEnabled(bool(SolicitaInter()));
    ui::connect(d_->BitBtn17, &QPushButton::clicked, this, &TCad_CPSMed::BitBtn17Click);
}

QStringList TCad_CPSMed::ResumoClinicoTextos()
{
    db::DataSet& cps1 = *dados_.CPS1;
    QStringList l;
    if (!cps1.active() || cps1.isEmpty())
        return l;
    auto linha = [&](const char* campo, const QString& rotulo, bool foraModelo) {
        const db::Field* f = cps1.findField(QString::fromLatin1(campo));
        const QString texto = historico::Achatado(f);
        if (texto.isEmpty())
            return;
        // The ophthalmology complaint left as its template says nothing.
        if (foraModelo && historico::EhModeloQueixaOftalmo(historico::Plano(f)))
            return;
        l << rotulo + texto;
    };
    linha("ATENDIMENTO", QStringLiteral("Queixas:"), true);
    linha("EXAME", QStringLiteral("Exame Físico:"), false);
    linha("DIAGNOSTICO", QStringLiteral("Diagnóstico:"), false);
    linha("TRATAMENTO", QStringLiteral("Tratamento:"), false);
    return l;
}

QStringList TCad_CPSMed::ResumoClinicoExames()
{
    db::DataSet& cps1 = *dados_.CPS1;
    QStringList l;
    if (!cps1.active() || cps1.isEmpty())
        return l;
    const TDados::Conexoes& c = dados_.conexoes();
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    l << historico::LinhasExames(
        historico::LePedidos(*c.Fatura, c.TransFatura, QStringLiteral("CODIGOCPS"), codigocps).nomes.value(codigocps),
        QStringLiteral("Exame Complementar:"));
    const db::Field* resultado = cps1.findField(QStringLiteral("RESULTADO"));
    const QString texto = historico::Plano(resultado).trimmed();
    if (!texto.isEmpty())
        l << QStringLiteral("Resultado:") + texto;
    return l;
}

void TCad_CPSMed::BitBtn17Click()
{
    const auto& solicita = SolicitaInter();
    if (!solicita)
        return;
    if (d_->Confirmar->isEnabled())
        ConfirmarClick();
    const QString guardado = d_->w_ObsTotal->toPlainText();
    d_->w_ObsTotal->hide();
    const auto volta = qScopeGuard([this, guardado] {
        d_->w_ObsTotal->setPlainText(guardado);
        d_->w_ObsTotal->show();
    });
    auto junta = [](const QStringList& l) {
        QString t = l.join(QLatin1Char('\n'));
        return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    const QString parte1 = junta(ResumoClinicoTextos());
    const QString parte2 = junta(ResumoClinicoExames());
    solicita(this, parte1, parte2, 0);
}

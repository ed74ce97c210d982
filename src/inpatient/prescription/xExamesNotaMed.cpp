// "Exames" of the prescription window: the exam request of the prescription, grouped into
// pages as its health plan asks, signed with the prescriber's initials.
#include <QCheckBox>
#include <QObject>
#include <QPushButton>

#include "printing/requests/xFicha_ExamesInt1.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xImpressaoNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Ties the report's lifetime to the window: the holder is a child QObject, so Qt deletes it, and
// the report with it, when the window goes. It has no Q_OBJECT, so a lookup tells it apart only by
// its object name.
struct GuardaExamesInt1 : QObject {
    using QObject::QObject;
    std::unique_ptr<TFicha_ExamesInt1> ficha;
};

// Makes the report on the first print and hands back the same one afterwards, so its fields keep
// the last print's values until they are set again.
TFicha_ExamesInt1& fichaDaJanela(TCad_NotaMed& form)
{
    auto* g = form.findChild<GuardaExamesInt1*>(QStringLiteral("Ficha_ExamesInt1"), Qt::FindDirectChildrenOnly);
    if (!g) {
        g = new GuardaExamesInt1(&form);
        g->setObjectName(QStringLiteral("Ficha_ExamesInt1"));
        g->ficha = std::make_unique<TFicha_ExamesInt1>(form.dados());
    }
    return *g->ficha;
}

}  // namespace WS_UNIDADE
}  // namespace

// The one shared hook, returned by reference so that it can be assigned; while it is empty the
// caller prints or previews by itself.
std::function<void(TFicha_ExamesInt1&, bool)>& SaidaExamesPrescricao()
{
    static std::function<void(TFicha_ExamesInt1&, bool)> f;
    return f;
}

void ImprimeExamesNotaMed(TCad_NotaMed& form)
{
    namespace d = WS_UNIDADE;
    TDados& dados = form.dados();
    db::DataSet& nm = *form.NotaMed;
    if (!nm.active() || nm.isEmpty())
        return;
    // Kept before the lock, because the refresh below may leave the cursor on another row.
    const int prescricao = nm.field(QStringLiteral("A_NOTAMED")).asInteger();
    // Yes runs the whole lock (password, parts, exam work); No prints without locking.
    if (nm.field(QStringLiteral("IMPRESSO")).asString().trimmed() != QLatin1String("S") &&
        ui::Dialogs::ask(QStringLiteral("A prescrição somente poderá ser aprazada após travamento.\rDeseja travar a "
                                        "Prescrição agora?"),
                         ui::Information)) {
        if (auto& travar = TravaPrescricaoAoImprimir())
            travar(form, true);
        nm.refresh();
        // The plan, the prescriber and the lock state are fields of the current row, so the cursor
        // must be back on this prescription before they are read.
        nm.locate(QStringLiteral("A_NOTAMED"), prescricao);
    }
    // The grouping follows the prescription's own plan.
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT V.FROMCONVENIO, V.TABCBHPM FROM CPS1 C JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) "
                            "WHERE C.CODIGOCPS = :C"));
    q.param(QStringLiteral("C")).setValue(nm.field(QStringLiteral("CODIGOCPS")).value());
    q.execute();
    // Stays in force when the attendance has no plan row, or when the plan matches neither test
    // below.
    AgrupamentoExames agrupamento = AgrupamentoExames::PorTipoECodigo2;
    if (q.next()) {
        // This test comes first: a plan with FROMCONVENIO "10" groups by type even if its TABCBHPM
        // is filled in.
        if (q.value(0).toString().trimmed() == QLatin1String("10"))
            agrupamento = AgrupamentoExames::PorTipo;
        else if (!q.value(1).isNull() && !q.value(1).toString().trimmed().isEmpty())
            agrupamento = AgrupamentoExames::PorTipoECodigo4;
        q.close();
    }
    form.BotaoExames()->setEnabled(false);
    // The destructor enables the button again on every way out of the function, exceptions
    // included.
    struct Religa {
        QPushButton* b;
        ~Religa() { b->setEnabled(true); }
    } religa{form.BotaoExames()};
    try {
        TFicha_ExamesInt1& ficha = d::fichaDaJanela(form);
        ficha.agrupamento = agrupamento;
        ficha.prescricao = prescricao;
        QString copias;
        BuscaParametro(QStringLiteral("NumCopiaSolExames"), copias);
        bool ok = false;
        const int n = copias.trimmed().toInt(&ok);
        // "3" gives 3 copies; an empty, non-numeric, zero or negative parameter gives 2.
        ficha.copies = ok && n > 0 ? n : 2;
        const int medico = nm.field(QStringLiteral("A_MEDICOS")).asInteger();
        const QImage rubrica = SGBD && SGBD->Imagens
                                   ? ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico,
                                                                  kRubricaDigitalizada)
                                   : QImage();
        // Assigned on every print, even when null, since the reused report would otherwise keep
        // the previous prescriber's initials.
        ficha.Assinatura->image = rubrica;
        ficha.Assinatura->enabled = !rubrica.isNull();
        ficha.Assinatura->stretch = false;
        const bool direto = form.DiretoImpressoraExames()->isChecked();
        // An assigned hook takes over the output entirely and is told whether direct printing was
        // ticked.
        if (auto& saida = SaidaExamesPrescricao())
            saida(ficha, direto);
        else if (direto)
            ficha.print();
        else
            ficha.preview();
    } catch (...) {
        ui::Application::handleException(std::current_exception());
    }
}

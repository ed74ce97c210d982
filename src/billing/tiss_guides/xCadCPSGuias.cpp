/*
 * Prints the consultation guide of the current attendance, in one of two layouts picked by the
 * plan's schema version. The work runs inside a lambda whose local guards put the shared company
 * and the shared CPS2 item list back when it ends, by return or by exception. Its result tells
 * whether a guide went out, and only then is the discharge question asked. One professional's
 * items are singled out by rewriting a line of the list's own SQL and reopening it.
 */
#include "billing/tiss_guides/xCadCPSGuias.h"

#include <QImage>

#include "billing/tiss_guides/xCodigoDigitado.h"
#include "billing/tiss_guides/xConfereGuia.h"
#include "billing/tiss_guides/xFichaTissConsulta.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "billing/tiss_guides/xNumeraGuiaTiss.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Picture.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The item list restricted to one professional for the command, and back to its resting
// filter (and reopened) on every path.
class ItensDoProfissional {
public:
    // The WHERE line is found by its text, not by a fixed position. If none matches, `linha_`
    // stays -1 and `restringe` does nothing.
    explicit ItensDoProfissional(db::DataSet& itens) : itens_(itens)
    {
        const QStringList& linhas = itens_.sql().lines();
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).contains(QStringLiteral("WHERE CPS2.CODIGOCPS2")))
                linha_ = i;
        if (linha_ >= 0)
            repouso_ = itens_.sql().line(linha_);
    }
    ~ItensDoProfissional()
    {
        // A list that was never restricted is not reopened, so it keeps its current row.
        if (!mudou_)
            return;
        try {
            itens_.close();
            itens_.sql().setLine(linha_, repouso_);
            itens_.open();
        } catch (...) {
            // A destructor must not throw; the list is reopened by its next use.
        }
    }
    void restringe(const QString& medico)
    {
        if (linha_ < 0)
            return;
        // Set before the close, so that a failure in any later step still makes the destructor
        // restore the line.
        mudou_ = true;
        itens_.close();
        // Built from the resting text and not from the current line, so a second call would
        // replace the first condition instead of adding to it.
        itens_.sql().setLine(linha_, repouso_ + QStringLiteral(" AND CPS2.A_MEDICOS = :MEDICO"));
        itens_.param(QStringLiteral("MEDICO")).setValue(medico.toInt());
        itens_.open();
    }

private:
    // Borrowed, not owned: the dataset must outlive this guard.
    db::DataSet& itens_;
    int linha_ = -1;
    QString repouso_;
    bool mudou_ = false;
};

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSGuias::GuiaConsulta1Click()
{
    using namespace WS_UNIDADE;
    if (!ConfereAtendimentoGuia(d_, p_, ComandoGuia::Consulta))
        return;
    // The company, the item list and the record are put back before the discharge question.
    const bool impresso = [&] {
        db::DataSet& cps = *d_.CPS1;
        // Declared before `itens`, so it is destroyed after it: the item list is reopened while
        // the plan's company is still in place, and only then does the company go back.
        EmpresaDeVolta empresa(d_);
        empresa.trocaPeloConvenio(cps.field(QStringLiteral("PRINCIPAL")).asString().trimmed());
        MarcaGuiaImpressa(d_, cps.field(QStringLiteral("CODIGOCPS")).asInteger());
        ItensDoProfissional itens(*d_.CPS2);
        if (!p_.prontuarioTotal() && d_.CPS2->recordCount() > 1) {
            const QString medico = ui::Dialogs::inputBox(QStringLiteral("Médico"), QStringLiteral("Código"), QStringLiteral("Todos"));
            if (CodigoProfissionalDigitado(medico)) {
                itens.restringe(medico);
                // Leaves before a guide number is drawn, and false also skips the discharge
                // question.
                if (d_.CPS2->isEmpty()) {
                    ui::Dialogs::error(QStringLiteral("Nenhum dado encontrado. Impossível imprimir"));
                    return false;
                }
            }
        }
        if (!d_.CPS3->active())
            d_.CPS3->open();
        // Numbered first and refreshed after, so the CPS1 row is re-read before the form is built.
        NumeraGuiaTiss(d_, GuiaTissConsulta);
        d_.CPS1->refresh();
        const QString versao = d_.Convenio->field(QStringLiteral("VERSAO_SCHEMA")).asString();
        // The scanned initials of the responsible professional, offered when asked for.
        const auto imprime = [&](report::Report& ficha, report::Picture& figura) {
            QString assinatura;
            BuscaParametro(QStringLiteral("AssinaturaDigitalizada"), assinatura);
            if (assinatura.trimmed().toUpper() == QStringLiteral("S") && SGBD) {
                const QImage rubrica = ImagemAssinaturaDigitalizada(
                    SGBD->Imagens, SGBD->TransImagens, cps.field(QStringLiteral("MEDRESP")).asInteger(), kRubricaDigitalizada);
                // With `prontuarioTotal()` true the initials go in without a question; otherwise
                // the user must agree. A null image adds nothing and asks nothing.
                if (!rubrica.isNull()
                    && (p_.prontuarioTotal()
                        || ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"),
                                            ui::Information))) {
                    figura.enabled = true;
                    figura.image = rubrica;
                }
            }
            SaidaGuiaTiss()(ficha, p_.enviaImpressora());
        };
        // The two forms are separate types, so each branch builds its own and hands it to
        // `imprime` as a plain report with its signature picture.
        if (LayoutTiss030001(GuiaLayout::Consulta, versao)) {
            TFichaTissConsulta_03_00_01 ficha(d_);
            imprime(ficha, *ficha.Assinatura);
        } else {
            TFichaTissConsulta ficha(d_);
            imprime(ficha, *ficha.Assinatura);
        }
        return true;
    }();
    if (impresso)
        p_.perguntaDarAlta();
}

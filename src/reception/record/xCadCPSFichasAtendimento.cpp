// The sheets that go with the patient through the attendance: the follow-up sheet and the
// therapy control sheet.
#include <QImage>

#include "consultation/fichas/xFicha_CPS.h"
#include "core/xSGBD.h"
#include "data/atendimento/xPedidoImpressaoCPS.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xFicha_InterSUSPac.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "printing/documents/xSaidaImpresso.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// The sheet numbers its sessions with three digits.
constexpr int kMaximoSessoes = 999;

// The attendance's controls stay still while a sheet reads it, released on every way out.
class ControlesCongelados {
public:
    // The reference is not owned, so the data set must outlive the guard.
    explicit ControlesCongelados(db::DataSet& d) : d_(d) { d_.disableControls(); }
    ~ControlesCongelados() { d_.enableControls(); }
    // A copy would release the controls twice for a single hold.
    ControlesCongelados(const ControlesCongelados&) = delete;
    ControlesCongelados& operator=(const ControlesCongelados&) = delete;

private:
    db::DataSet& d_;
};

}  // namespace WS_UNIDADE
}  // namespace

// The quantity and the professional are settled before printing starts, so a stop there costs
// nothing; the two times are asked inside the print step. An answer of "10" goes on, "0" ends
// quietly and "1000" is reported as invalid.
void TCad_CPS::N4ControledaFisioterapia1Click()
{
    namespace u = WS_UNIDADE;
    TDados& d = *Dados;
    const QString resposta = ui::Dialogs::inputBox(QStringLiteral("Quantidade de Sessões"), QStringLiteral("Quantidade"),
                                                   QStringLiteral("10"));
    // A blank answer counts as giving up, so no message is shown.
    if (resposta.trimmed().isEmpty())
        return;
    bool numero = false;
    const int quantidade = resposta.trimmed().toInt(&numero);
    // refuse leaves by exception, so the range tests below see only a real number.
    if (!numero)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'") + resposta + QStringLiteral("' não é um número inteiro válido"));
    if (quantidade <= 0)
        return;
    if (quantidade > u::kMaximoSessoes) {
        ui::Dialogs::error(QStringLiteral("Quantidade de Sessões inválida."));
        return;
    }
    // The attendance's MEDRESP is offered as the default, and the answer is trimmed so that blanks
    // count as empty.
    const QString medico = ui::Dialogs::inputBox(QStringLiteral("Profissional"), QStringLiteral("Codigo"),
                                                 d.CPS1->field(QStringLiteral("MEDRESP")).asString())
                               .trimmed();
    if (medico.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Atenção!. é necessário definir o profissional"));
        return;
    }
    ConvencaoImpressao c;
    c.empresa = true;
    // The step captures this method's locals by reference, so it is valid only while the method is
    // running.
    ImprimeComConvencoes(c, [&](const PedidoImpressaoCPS& pedido) {
        const QString entrada = ui::Dialogs::inputBox(QStringLiteral("Hora de Entrada"), QStringLiteral("Informar hh:mm"));
        const QString saida = ui::Dialogs::inputBox(QStringLiteral("Hora de Saida"), QStringLiteral("Informar hh:mm"));
        // Read straight from the images database: the record's own image list keeps
        // showing the attendance's images.
        const QImage assinatura = ImagemAssinaturaDigitalizada(SGBD ? SGBD->Imagens : nullptr,
                                                               SGBD ? SGBD->TransImagens : nullptr, medico.toInt(),
                                                               kAssinaturaDigitalizada);
        // The sheet itself is drawn by an optional hook; without it nothing is printed, although
        // the times have been asked.
        if (Ganchos_CadCPS().FichaSessoes)
            Ganchos_CadCPS().FichaSessoes(*this, medico, quantidade, entrada, saida, assinatura, pedido.direto());
    });
}

// IMPRESSO holds 'N' until the first print and then the user's code as text, which is why the
// number is converted. After user 12 prints, the column reads '12' and a later print matches no
// row.
void TCad_CPS::GravaCarimboImpresso()
{
    // Only the first print's user: a stamp already there stays.
    Dados->ExecutaSQL(QStringLiteral("UPDATE CPS1 SET IMPRESSO = :USUARIO WHERE CODIGOCPS = :CODIGOCPS AND IMPRESSO = 'N'"),
                      {{QStringLiteral("USUARIO"), QString::number(Dados->UsuarioLogado())},
                       {QStringLiteral("CODIGOCPS"), Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger()}});
}

// Prints one of two layouts and then stamps the attendance. The specialty is checked first, before
// the controls are held.
void TCad_CPS::N2FichadeAcompanhamento1Click()
{
    db::DataSet& cps = *Dados->CPS1;
    if (cps.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não é possivel a Impressão sem a Especialidade\r"
                                          "Favor Preencher o Campo Especialidade"));
        return;
    }
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    // Declared before the print step so that it covers both layouts and the stamp, and is released
    // on a failure too.
    WS_UNIDADE::ControlesCongelados congelados(cps);
    ConvencaoImpressao c;
    c.empresa = true;
    ImprimeComConvencoes(c, [&](const PedidoImpressaoCPS& pedido) {
        if (FichaAcompanhamentoNaFolhaSUS()) {
            ImprimeInterSUSPac(codigocps, pedido.direto());
        } else {
            // Created at the first use and kept by the record, so later prints reuse the same
            // sheet object.
            if (!priv->FichaCPS)
                priv->FichaCPS = std::make_shared<TFicha_CPS>();
            priv->FichaCPS->codigocps = codigocps;
            // The flag is raised only around Prepara and lowered before its result is looked at.
            // The object is reused, so a flag left on would carry over into its next use.
            priv->FichaCPS->acompanhamento = true;
            const bool preparada = priv->FichaCPS->Prepara();
            priv->FichaCPS->acompanhamento = false;
            // This return leaves only the print step; a sheet that could not be prepared is
            // neither output nor stamped.
            if (!preparada)
                return;
            SaidaImpresso()(*priv->FichaCPS, pedido.direto());
        }
        // Written once the sheet was produced: a print that fails leaves it unstamped.
        GravaCarimboImpresso();
    });
}

// The record's two-sided prints as composite reports: the cervical programme's requisition,
// the emergency sheet, the evolution sheet, the transfusion request, the outpatient treatment
// guide, the emergency unit's prescription part and the nursing assessment of the record
// print run. Each composite is
// the window's, made by its first use; its handler lists the pages each time it prepares.
#include <QString>
#include <stdexcept>

#include "core/xParametros.h"
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf.h"
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf1.h"
#include "inpatient/nursing/xRegrasAvaliacao.h"
#include "platform/report/CompositeReport.h"
#include "printing/sheets/xFicha_DRAZ_UPA_V11.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/sheets/xImprimeImpressosAtendimento.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCompostoCPS.h"
#include "reception/record/xGanchosCadCPS.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {
namespace WS_UNIDADE {

int atendimentoDoComposto()
{
    db::DataSet* cps1 = Dados ? Dados->CPS1 : nullptr;
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
}

// The handler's list taken once and handed to the output without its handler, so the
// pages are read and rendered once; the handler is back afterwards, on every way out.
class ListaUmaVez {
public:
    explicit ListaUmaVez(report::CompositeReport& c) : c_(c), handler_(std::move(c.onAddReports))
    {
        c_.onAddReports = nullptr;
    }
    void Lista()
    {
        c_.clear();
        if (handler_)
            handler_(c_);
    }
    ~ListaUmaVez()
    {
        c_.onAddReports = std::move(handler_);
        c_.clear();
    }
    ListaUmaVez(const ListaUmaVez&) = delete;
    ListaUmaVez& operator=(const ListaUmaVez&) = delete;

private:
    report::CompositeReport& c_;
    std::function<void(report::CompositeReport&)> handler_;
};

}  // namespace WS_UNIDADE
}  // namespace

CompostoCPS& TCad_CPS::Composto(QPointer<CompostoCPS>& composto)
{
    if (composto)
        return *composto;
    using Handler = void (TCad_CPS::*)(CompostoCPS&);
    const struct {
        QPointer<CompostoCPS>* membro;
        const char* nome;
        const char* titulo;
        Handler handler;
    } compostos[] = {
        {&priv->Relatorios2, "Relatorios2", "Relatório Citopatologico", &TCad_CPS::Relatorios2AddReports},
        {&priv->Relatorios3, "Relatorios3", "Ficha de Emergência", &TCad_CPS::Relatorios3AddReports},
        {&priv->Relatorios4, "Relatorios4", "Ficha de Evolução", &TCad_CPS::Relatorios4AddReports},
        {&priv->Relatorios_transfusao, "Relatorios_transfusao", "Solicitação de Transfusão de Sangue",
         &TCad_CPS::Relatorios_transfusaoAddReports},
        {&priv->FichaGTAComp, "FichaGTAComp", "Guia de Tratamento Ambulatorial (GTA)", &TCad_CPS::FichaGTACompAddReports},
        {&priv->QRPrescricao, "QRPrescricao", "Ficha de Pronto Atendimento ", &TCad_CPS::QRPrescricaoAddReports},
        {&priv->QRCompositeReport2, "QRCompositeReport2", "Avaliação de Enfermagem", &TCad_CPS::QRCompositeReport2AddReports},
    };
    for (const auto& c : compostos)
        if (c.membro == &composto) {
            const Handler h = c.handler;
            composto = new CompostoCPS(this, c.nome, QString::fromUtf8(c.titulo),
                                       [this, h](CompostoCPS& r) { (this->*h)(r); });
            return *composto;
        }
    throw std::logic_error("TCad_CPS::Composto: not one of the record's composites");
}

void TCad_CPS::MostraComposto(QPointer<CompostoCPS>& composto)
{
    report::CompositeReport& c = Composto(composto).composto;
    WS_UNIDADE::ListaUmaVez lista(c);
    lista.Lista();
    if (!c.reports().empty())
        SaidaFichaAtendimento().composto(c);
}

void TCad_CPS::Relatorios2AddReports(CompostoCPS& composto)
{
    // The requisition reads the patient of the attendance, which the entry made the shared one.
    AdicionaCitopatologicoPrograma(composto.composto);
}

void TCad_CPS::Relatorios3AddReports(CompostoCPS& composto)
{
    AdicionaFichaEmergencia(composto.composto);
}

void TCad_CPS::Relatorios4AddReports(CompostoCPS& composto)
{
    // A page that cannot be made leaves the job with the pages made before it.
    try {
        AdicionaEvolucao(composto.composto, priv->TipoEvolucao);
    } catch (...) {
    }
}

void TCad_CPS::Relatorios_transfusaoAddReports(CompostoCPS& composto)
{
    AdicionaTransfusao(composto.composto);
}

void TCad_CPS::FichaGTACompAddReports(CompostoCPS& composto)
{
    if (Ganchos_CadCPS().FichaGTACompAddReports)
        Ganchos_CadCPS().FichaGTACompAddReports(*this, composto);
}

void TCad_CPS::QRPrescricaoAddReports(CompostoCPS& composto)
{
    if (!priv->FichaPrescricaoUPA1 || !priv->FichaPrescricaoUPA2)
        return;
    const int cps = WS_UNIDADE::atendimentoDoComposto();
    priv->FichaPrescricaoUPA1->codigocps = priv->FichaPrescricaoUPA2->codigocps = cps;
    if (cps > 0 && priv->FichaPrescricaoUPA1->Carrega() && priv->FichaPrescricaoUPA2->Carrega()) {
        composto.composto.add(*priv->FichaPrescricaoUPA1);
        composto.composto.add(*priv->FichaPrescricaoUPA2);
    }
}

void TCad_CPS::QRCompositeReport2AddReports(CompostoCPS& composto)
{
    if (!priv->AvaliacaoEnf)
        priv->AvaliacaoEnf = std::make_shared<TFicha_AvaliacaoEnf>();
    if (!priv->AvaliacaoEnf1)
        priv->AvaliacaoEnf1 = std::make_shared<TFicha_AvaliacaoEnf1>();
    const int avaliacao = priv->codavalpublic.toInt();
    // Titled as the nursing chart titles it: the stay's first assessment is its admission.
    priv->AvaliacaoEnf->Titulo = priv->AvaliacaoEnf1->Titulo = composto.composto.title = TituloImpressaoAvaliacao(
        *Dados->conexoes().Fatura, Dados->conexoes().TransFatura, WS_UNIDADE::atendimentoDoComposto(), avaliacao);
    priv->AvaliacaoEnf->DefineAvaliacao(avaliacao);
    priv->AvaliacaoEnf1->DefineAvaliacao(avaliacao);
    composto.composto.add(*priv->AvaliacaoEnf);
    composto.composto.add(*priv->AvaliacaoEnf1);
}

void TCad_CPS::ImprimeEvolucaoOuEmergencia()
{
    QString zunta;
    BuscaParametro(QStringLiteral("FichaEmergZUNTA"), zunta);
    MostraComposto(zunta == QLatin1String("S") ? priv->Relatorios3 : priv->Relatorios4);
}

void TCad_CPS::FichaPerscrio1Click()
{
    if (!priv->FichaPrescricaoUPA1)
        priv->FichaPrescricaoUPA1 = std::make_shared<TFicha_DRAZ_UPA_Prescricao_V1>();
    if (!priv->FichaPrescricaoUPA2)
        priv->FichaPrescricaoUPA2 = std::make_shared<TFicha_DRAZ_UPA_Prescricao_V1_2>();
    MostraComposto(priv->QRPrescricao);
}

void TCad_CPS::GuiadeTratamentoAmbulatorialGTA1Click()
{
    MostraComposto(priv->FichaGTAComp);
}

void TCad_CPS::ImprimeAvaliacaoEnfermagem(int avaliacao)
{
    priv->codavalpublic = QString::number(avaliacao);
    MostraComposto(priv->QRCompositeReport2);
}

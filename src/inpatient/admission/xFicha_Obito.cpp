#include "inpatient/admission/xFicha_Obito.h"

#include "core/xRotinasDatas.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xFotoPaciente.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"

TFicha_Obito::TFicha_Obito()
{
    using report::px;
    title = QStringLiteral("Informe de Obito");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    ControlesFicha& c = controles_;
    report::Band* topo = addBand(report::BandType::PageHeader, px(100));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, largura);
    c.valor(topo, 0, 66, 300, "TITULO")->caption = QStringLiteral("Informe de Obito");
    c.rotulo(topo, 320, 66, 34, QStringLiteral("Data:"));
    c.valor(topo, 356, 66, 80, "DATASAIDA");
    c.rotulo(topo, 440, 66, 34, QStringLiteral("Hora:"));
    c.valor(topo, 476, 66, 50, "HORASAIDA");
    c.valor(topo, 530, 66, 170, "CIDADEUF");
    c.rotulo(topo, 0, 82, 70, QStringLiteral("Atendimento"));
    c.valor(topo, 72, 82, 80, "CODIGOCPS");

    report::Band* corpo = addBand(report::BandType::Title, px(150));
    Foto = corpo->add<report::Picture>(QRectF(0, 0, px(100), px(130)));
    Foto->name = QStringLiteral("Foto");
    Foto->stretch = true;
    Foto->keepRatio = true;
    c.rotulo(corpo, 110, 0, 200, QStringLiteral(" Paciente "));
    c.rotulo(corpo, 110, 16, 80, QStringLiteral("Nome........:"));
    c.valor(corpo, 192, 16, 400, "A_NOME");
    c.rotulo(corpo, 110, 32, 80, QStringLiteral("Mae.........:"));
    c.valor(corpo, 192, 32, 400, "MAE");
    c.rotulo(corpo, 110, 48, 80, QStringLiteral("Naturalidade:"));
    c.valor(corpo, 192, 48, 200, "NATURALIDADE");
    c.rotulo(corpo, 110, 64, 80, QStringLiteral("Data de Nasc:"));
    c.valor(corpo, 192, 64, 80, "NASC");
    c.rotulo(corpo, 290, 64, 36, QStringLiteral("Idade:"));
    c.valor(corpo, 328, 64, 40, "IDADE");
    c.rotulo(corpo, 110, 84, 200, QStringLiteral(" Documento "));
    c.rotulo(corpo, 110, 100, 30, QStringLiteral("CNS:"));
    c.valor(corpo, 142, 100, 150, "MATRICULA");
    c.rotulo(corpo, 300, 100, 96, QStringLiteral("Doc. Identidade:"));
    c.valor(corpo, 398, 100, 150, "IDENTIDADE");
    rodape_ = new RodapeInternacao(*this, QStringLiteral("Ficha_Obito"), true);
}

TFicha_Obito::~TFicha_Obito()
{
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TFicha_Obito::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    previewMinimizeButton = false;
    db::DataSet* c = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    cabecalho_->Preenche();
    rodape_->Preenche();
    ControlesFicha& k = controles_;
    k.poe("DATASAIDA", impint::data(valorDe(c, "DATASAIDA")));
    const QVariant hora = valorDe(c, "HORASAIDA");
    k.poe("HORASAIDA", hora.isNull() ? QString() : hora.toDateTime().time().toString(QStringLiteral("hh:mm")));
    k.poe("CIDADEUF", campo(Dados->Empresas, "CIDADE").trimmed() + QLatin1Char('/') + campo(Dados->Empresas, "UF"));
    k.poe("CODIGOCPS", campo(c, "CODIGOCPS"));
    k.poe("A_NOME", campo(c, "A_NOME"));
    k.poe("MAE", campo(p, "MAE"));
    k.poe("NATURALIDADE", campo(p, "NATURALIDADE"));
    const QVariant nasc = valorDe(p, "NASC");
    k.poe("NASC", impint::data(nasc));
    k.poe("IDADE", QString::number(IdadeAnos(valorDe(c, "A_DATAFAT").toDate(), nasc.toDate())));
    k.poe("MATRICULA", campo(c, "MATRICULA"));
    k.poe("IDENTIDADE", campo(p, "IDENTIDADE"));
    // The newest photo, as everywhere else the patient's photo shows.
    Foto->clear();
    const std::optional<QByteArray> foto = FotoPaciente(SGBD ? SGBD->Imagens : nullptr,
                                                        SGBD ? SGBD->TransImagens : nullptr,
                                                        valorDe(p, "CODIGOPAC").toLongLong());
    if (foto && !foto->isEmpty())
        Foto->loadFromData(*foto);
    return render();
}

TFicha_Obito& FichaObito()
{
    static std::unique_ptr<TFicha_Obito> f;
    if (!f)
        f = std::make_unique<TFicha_Obito>();
    return *f;
}

void ImprimeFichaObito(int codigocps)
{
    if (!impint::posicionaAtendimento(codigocps))
        return;
    TFicha_Obito& f = FichaObito();
    f.Prepara();
    MostraImpressaoInternacao(f, false);
}

/*
 * Lays out and previews the death notice of one attendance. The constructor builds the header, the
 * patient's data beside a photo frame, and the footer; Prepara fills them from the shared data
 * module and the image database and renders. A single report object is kept and filled again for
 * each print.
 */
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
    ControlesFicha& c = controles_;
    // The class assigns cabecalho_ nowhere else, so this call has to set it before Prepara and the
    // destructor use it.
    CabecalhoAltaInternacao(*this, c, cabecalho_, QStringLiteral("Informe de Obito"), QStringLiteral("Data:"),
                            QStringLiteral("Hora:"));

    report::Band* corpo = addBand(report::BandType::Title, px(150));
    Foto = corpo->add<report::Picture>(QRectF(0, 0, px(100), px(130)));
    Foto->name = QStringLiteral("Foto");
    // With both flags the photo is scaled to the 100 by 130 frame without being distorted.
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
    db::DataSet* p = Dados->Paciente;
    cabecalho_->Preenche();
    rodape_->Preenche();
    impint::poeAtendimento(controles_);
    // The newest photo, as everywhere else the patient's photo shows.
    Foto->clear();
    // The photo is that of the patient Dados->Paciente is at. Without an image connection the
    // lookup gets null pointers.
    const std::optional<QByteArray> foto = FotoPaciente(SGBD ? SGBD->Imagens : nullptr,
                                                        SGBD ? SGBD->TransImagens : nullptr,
                                                        valorDe(p, "CODIGOPAC").toLongLong());
    // The frame was cleared above because the report is reused: with no photo, or an empty one, it
    // stays blank instead of keeping the previous patient's.
    if (foto && !foto->isEmpty())
        Foto->loadFromData(*foto);
    return render();
}

TFicha_Obito& FichaObito()
{
    // Created at the first request and kept until the program ends.
    static std::unique_ptr<TFicha_Obito> f;
    if (!f)
        f = std::make_unique<TFicha_Obito>();
    return *f;
}

void ImprimeFichaObito(int codigocps)
{
    // Prepara takes no code and reads the current attendance, so positioning comes first; if it
    // fails, nothing is shown.
    if (!impint::posicionaAtendimento(codigocps))
        return;
    TFicha_Obito& f = FichaObito();
    f.Prepara();
    MostraImpressaoInternacao(f, false);
}

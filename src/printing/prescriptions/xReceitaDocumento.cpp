/*
 * Builds the layout the A5 and A4 document prints share and fills the captions common to both. The
 * constructor makes the bands and an empty ReceitaImp, whose SQL the derived class supplies.
 * Before each print the derived rules call restauraPaciente, open the row, set their own labels
 * and then call preencheComum, which hides the patient block when asked. The list of hidden
 * controls links one print to the next, so that order matters.
 */
#include "printing/prescriptions/xReceitaDocumento.h"

#include "printing/prescriptions/xDadosReceita.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TReceitaDocumento::TReceitaDocumento(TDados& dados, bool a4) : dados_(dados), a4_(a4)
{
    using report::px;
    const TDados::Conexoes& c = dados.conexoes();
    ReceitaImp = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    if (a4)
        page.setPaper(report::Paper::A4);
    else
        page.setCustomSize(148, 210);
    page.margins = {25, 10, 10, 10};
    // Read only after paper and margins are set, since the labels below take their widths from it.
    const qreal w = page.contentWidth();

    QRBandCabecalho = addBand(report::BandType::PageHeader, px(a4 ? 80 : 163));
    QRLRazao = QRBandCabecalho->addLabel({0, 0, w, 5}, {});
    QRLRazao->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    QRLCnpj = QRBandCabecalho->addLabel({0, 5, w, 4}, {});
    QRLEndereco = QRBandCabecalho->addLabel({0, 9, w, 4}, {});
    QRLCidade = QRBandCabecalho->addLabel({0, 13, w, 4}, {});
    QRLTelefone = QRBandCabecalho->addLabel({0, 17, w, 4}, {});
    QRLEmail = QRBandCabecalho->addLabel({0, 21, w, 4}, {});
    // The A4 header names the district beside the city, and puts the e-mail beside the
    // phone to stay within its lower band; the A5 one has the WhatsApp number beside the
    // phone.
    if (a4) {
        QRLBairro = QRBandCabecalho->addLabel({w / 2, 13, w / 2, 4}, {});
        QRLEmail->geometry = {w / 2, 17, w / 2, 4};
    } else {
        QRLWhatsApp = QRBandCabecalho->addLabel({w / 2, 17, w / 2, 4}, {});
    }
    QRLTitulo = QRBandCabecalho->addLabel({0, 26, w, 6}, QStringLiteral("Receita Médica"));
    QRLTitulo->alignment = Qt::AlignHCenter;

    // The A4 block holds two more lines (registration, birth, age, sex; the date).
    QRBandPaciente = addBand(a4 ? report::BandType::Title : report::BandType::Detail, a4 ? 27.0 : px(60));
    QRLPaciente = QRBandPaciente->addLabel({1, 0, 24, 3.5}, QStringLiteral(" Paciente "));
    QRLPaciente->font = report::font(QStringLiteral("Arial"), 7);
    // The name stops 40 mm short of the right edge; the attendance label starts at w - 38, which
    // leaves a 2 mm gap.
    QRLNome = QRBandPaciente->addLabel({0, 3, w - 40, 5}, {});
    QRLAtendimento = QRBandPaciente->addLabel({w - 38, 3, 38, 5}, {});
    QRLConvenio = QRBandPaciente->addLabel({0, 9, w, 5}, {});
    QRBandTexto = QRBandPaciente->addChild(px(40));
    // The rich text is tied to this very data set, so ReceitaImp has to exist by now and should be
    // reopened, not replaced by another object.
    TextoImpresso = QRBandTexto->add<report::DataRichText>(QRectF(0, 0, w, px(38)), ReceitaImp.get(),
                                                           QStringLiteral("TEXTO"));
    TextoImpresso->autoStretch = true;

    QRBandCarimbo = addBand(report::BandType::Summary, px(a4 ? 160 : 147));
    // A label without text: its top frame is the signature line, half the content width and
    // centred.
    QRBandCarimbo->addLabel({w / 4, 10, w / 2, 1}, {})->frame.top = true;
    QRLMedico = QRBandCarimbo->addLabel({0, 12, w, 5}, {});
    QRLConselho = QRBandCarimbo->addLabel({0, 17, w, 5}, {});
    QRLEspecialidade = QRBandCarimbo->addLabel({0, 22, w, 5}, {});
    QRLTituloMedico = QRBandCarimbo->addLabel({0, 27, w, 5}, {});
    QRLData = QRBandCarimbo->addLabel({0, 32, w, 5}, {});
    QRLRetorno = QRBandCarimbo->addLabel({0, 37, w, 5}, {});
    for (auto* l : {QRLMedico, QRLConselho, QRLEspecialidade, QRLTituloMedico, QRLData, QRLRetorno})
        l->alignment = Qt::AlignHCenter;
}

// Defined here, where db::DataSet is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TReceitaDocumento::~TReceitaDocumento() = default;

// Needs ReceitaImp open on its row. Codes of zero or less count as absent: A_MEDICOS 0 with user's
// professional 12 gives 12, and with both 0 the result is `ultimo`, for which the derived prints
// pass MEDRESP.
int TReceitaDocumento::prescritor(int ultimo) const
{
    const int doc = ReceitaImp->field(QStringLiteral("A_MEDICOS")).asInteger();
    if (doc > 0)
        return doc;
    const int usuario = impresso::medicoDoUsuario(dados_);
    return usuario > 0 ? usuario : ultimo;
}

// Reads the current rows of Empresas, CPS1 and Paciente, so they must be positioned first. It
// overwrites the stamp's captions; any custom text has to be set afterwards.
void TReceitaDocumento::preencheComum(const QString& separadorConselho, int medico)
{
    TDados& D = dados_;
    db::DataSet& emp = *D.Empresas;
    db::DataSet& cps1 = *D.CPS1;
    QRLRazao->caption = emp.field(QStringLiteral("RAZAOSOCIAL")).asString();
    QRLCnpj->caption = QStringLiteral("CNPJ: ") + emp.field(QStringLiteral("CNPJ")).displayText();
    QRLEndereco->caption = ComRotulo(QStringLiteral("Endereço: "), impresso::linhaEnderecoEmpresa(D));
    auto campo = [&emp](const char* nome) { return emp.field(QString::fromLatin1(nome)).asString(); };
    // Must branch as the constructor did: QRLBairro is null on A5 and QRLWhatsApp is null on A4.
    if (a4_) {
        QRLCidade->caption = QStringLiteral("Cidade..: ") + campo("CIDADE");
        QRLBairro->caption = QStringLiteral("Bairro..: ") + campo("BAIRRO");
        QRLTelefone->caption = QStringLiteral("Telefone: ") + campo("TELEFONE");
        QRLEmail->caption = QStringLiteral("E-mail..: ") + campo("EMAIL");
    } else {
        QRLCidade->caption = QStringLiteral("Cidade: ") + campo("CIDADE");
        QRLTelefone->caption = QStringLiteral("Tel: ") + campo("TELEFONE");
        QRLEmail->caption = QStringLiteral("E-mail: ") + campo("EMAIL");
        // The WhatsApp number is taken from the company's FAX field.
        QRLWhatsApp->caption = QStringLiteral("WhatsApp: ") + campo("FAX");
    }
    QRLNome->caption = QStringLiteral("Nome: ") + D.Paciente->field(QStringLiteral("A_NOME")).asString();
    QRLAtendimento->caption = QStringLiteral("CPS: ") + cps1.field(QStringLiteral("CODIGOCPS")).asString();

    const impresso::Prescritor p = impresso::buscaPrescritor(D, medico, impresso::convenioPedeApelido(D));
    QRLMedico->caption = p.nome;
    QRLConselho->caption =
        impresso::linhaConselho(p.tipoConselho, separadorConselho, p.conselho, QStringLiteral(" / "), p.ufConselho);
    QRLEspecialidade->caption = p.especialidade;
    QRLTituloMedico->caption = p.titulo;
    // Cleared first so that a line from an earlier print cannot remain; an empty caption then
    // disables the label below.
    QRLRetorno->caption.clear();
    // A patient not registered (code 0) has no bookings of his own: the first booking of
    // code 0 would be another unregistered patient's.
    if (w_Logico && cps1.field(QStringLiteral("CODIGOPAC")).asInteger() > 0)
        QRLRetorno->caption = impresso::linhaRetorno(D, cps1.field(QStringLiteral("CODIGOPAC")).asInteger(),
                                                     impresso::medicoDoUsuario(D),
                                                     cps1.field(QStringLiteral("A_DATAFAT")).asDate());
    QRLRetorno->enabled = !QRLRetorno->caption.isEmpty();
    // Saves the layout's height once, before the next statement can overwrite it; -1 means not
    // saved yet. On A4 a hidden print sets the band to 0, and a later shown print with
    // alturaPaciente 0 gets its 27 mm back.
    if (alturaPacienteDesenho_ < 0)
        alturaPacienteDesenho_ = QRBandPaciente->height;
    QRBandPaciente->height = mostraPaciente ? (alturaPaciente > 0 ? alturaPaciente : alturaPacienteDesenho_) : 0;
    if (!mostraPaciente) {
        QRBandPaciente->frame.setAll(false);
        for (const auto& c : QRBandPaciente->controls()) {
            // Only controls that were on are remembered. One the rules had already switched off,
            // such as the plan line, must not be turned on by restauraPaciente.
            if (c->enabled)
                escondidos_.push_back(c.get());
            c->enabled = false;
        }
    }
}

// Undoes the hiding of the previous print. It has to run before the rules set any enabled flag, or
// it would override their choices; the list is emptied so that each hiding is undone once.
void TReceitaDocumento::restauraPaciente()
{
    for (report::Control* c : escondidos_)
        c->enabled = true;
    escondidos_.clear();
}

/*
 * Builds and fills the two pages of a referral sheet, each a report of its own. Both constructors
 * start from the same paper and header, then chain child bands from top to bottom and keep
 * pointers to the labels and texts that vary. At print time each page's Carrega reads the referral
 * again through LeReferencia into its own Dados_, so the pages share no state and both need
 * CODIGOCPS and IdComplementar set beforehand. The first page may swap in a chosen evolution note;
 * the second adds the name, registration and scanned signature of the physician linked to the
 * current user.
 */
#include "inpatient/nursing/prints/xFicha_Referencia.h"

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/nursing/prints/xPacienteImpressoEnf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The bar is 15 px high, and callers place the text at 18 px, which leaves a gap of 3 px below it.
report::Label* tituloReferencia(report::Band* b, qreal y, qreal w, const QString& texto)
{
    report::Label* l = b->addLabel(QRectF(0, y, w, report::px(15)), texto);
    l->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    l->background = QColor(225, 225, 225);
    return l;
}

// autoStretch lets the box grow from its 16 px with the text. The name given is a label for the
// object; the content is set separately in Carrega.
report::RichText* textoReferencia(report::Band* b, qreal y, qreal w, const char* nome)
{
    auto* t = b->add<report::RichText>(QRectF(0, y, w, report::px(16)));
    t->name = QString::fromLatin1(nome);
    t->autoStretch = true;
    return t;
}

// The paper, the title and the page header both pages share; gives the content width.
qreal paginaReferencia(report::Report& r, report::Label*& paciente)
{
    using report::px;
    r.page.setPaper(report::Paper::A4);
    r.page.margins = {10, 10, 10, 10};
    r.title = QStringLiteral("Ficha de Referência");
    const qreal w = r.page.contentWidth();
    report::Band* c = r.addBand(report::BandType::PageHeader, px(42));
    c->name = QStringLiteral("Cabecalho");
    report::Label* t = c->addLabel(QRectF(0, 0, w, px(18)), QStringLiteral("Ficha de Referência"));
    t->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    t->alignment = Qt::AlignHCenter;
    paciente = c->addLabel(QRectF(0, px(22), w, px(16)), {});
    paciente->name = QStringLiteral("Paciente");
    return w;
}

// Meant for short values set into a line of captions: a column absent from linha reads as empty
// text, and padding is trimmed. Long texts are taken from linha directly, untrimmed.
QString valorReferencia(const DadosReferencia& d, const char* coluna)
{
    return d.linha.value(QString::fromLatin1(coluna)).toString().trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

QString CabecalhoReferencia(const DadosReferencia& d, int codigocps)
{
    return QStringLiteral("PACIENTE ") + d.paciente + QStringLiteral("   CNS ") + d.cns + QStringLiteral("   Atendimento ") +
           QString::number(codigocps);
}

// Each section is a child of the one before, so moving a section means changing both its parent
// and the parent of the section that follows.
TFichaReferencia::TFichaReferencia()
{
    using namespace WS_UNIDADE;
    using report::px;
    const qreal w = paginaReferencia(*this, Paciente);

    report::Band* corpo = addBand(report::BandType::Title, px(60));
    corpo->name = QStringLiteral("Identificacao");
    Identificacao = corpo->addLabel(QRectF(0, 0, w, px(56)), {});
    Identificacao->name = QStringLiteral("Identificacao");
    Identificacao->wordWrap = true;
    report::Band* historia = corpo->addChild(px(40));
    tituloReferencia(historia, 0, w, QStringLiteral("  História da Admissão"));
    Historia = textoReferencia(historia, px(18), w, "ATENDIMENTO");
    report::Band* manual = historia->addChild(px(36));
    // Fixed text with gaps to be completed by hand; Carrega has no part in it.
    manual->addLabel(QRectF(0, 0, w, px(32)),
                     QStringLiteral("Horário de chegada da ambulância:            Horário de chegada da ambulância:\n"
                                    "Data do encaminhamento:            Horário:\n"
                                    "OBS:na ausência da etiqueta preencha todos os dados manualmente"))
        ->wordWrap = true;
    report::Band* evolucao = manual->addChild(px(40));
    tituloReferencia(evolucao, 0, w, QStringLiteral("  Evolução"));
    Evolucao = textoReferencia(evolucao, px(18), w, "EVOLUCAO");
    report::Band* exame = evolucao->addChild(px(40));
    tituloReferencia(exame, 0, w, QStringLiteral("Exame Fisico"));
    ExameFisico = textoReferencia(exame, px(18), w, "EXAME");
    report::Band* vitais = exame->addChild(px(40));
    tituloReferencia(vitais, 0, w, QStringLiteral("Dados Vitais"));
    Vitais = vitais->addLabel(QRectF(0, px(18), w, px(18)), {});
    Vitais->name = QStringLiteral("Vitais");
    Vitais->wordWrap = true;
    report::Band* exames = vitais->addChild(px(40));
    tituloReferencia(exames, 0, w, QStringLiteral("  Exames "));
    Exames = textoReferencia(exames, px(18), w, "EXAMES");
    RodapeImpressoEnf(*this, QStringLiteral("Ficha_Referencia"));
    // Loading waits until printing, so the keys can be set after construction. The print flag is
    // not used, and the page prints even with empty data.
    beforePrint = [this](report::Report&, bool&) { Carrega(); };
}

TFichaReferencia::~TFichaReferencia() = default;

// Needs Dados and its CPS1 data set with a database, since the referral and the note are both read
// over that connection.
void TFichaReferencia::Carrega()
{
    using WS_UNIDADE::valorReferencia;
    Dados_ = LeReferencia(*Dados->CPS1->database(), Dados->CPS1->transaction(), CODIGOCPS, IdComplementar);
    // The chosen note applies to the main referral alone. With EVOLUCAO = 12 and IdComplementar =
    // 0 note 12 replaces the text; with IdComplementar = 3 the text LeReferencia gave is kept.
    if (EVOLUCAO > 0 && IdComplementar == 0) {
        // The note is searched by attendance as well as by number, so a number that belongs to
        // another attendance finds nothing.
        const QVariant nota = db::scalar(*Dados->CPS1->database(),
                                         QStringLiteral("SELECT CONTEUDO FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND EVOLUCAO = :E"),
                                         {{"C", CODIGOCPS}, {"E", EVOLUCAO}}, Dados->CPS1->transaction());
        // No such note, or one with null content, keeps the evolution already loaded instead of
        // blanking it.
        if (!nota.isNull())
            Dados_.evolucao = nota.toString();
    }
    // A reference to the member, so the evolution replaced above is the one printed below.
    const DadosReferencia& d = Dados_;
    Paciente->caption = CabecalhoReferencia(d, CODIGOCPS);
    // The tests run from left to right and stop at the first that fails, so the field is read only
    // from an open, non-empty data set that has it. Otherwise the unit of origin prints empty.
    const QString apelido = Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty() &&
                                    Dados->Empresas->findField(QStringLiteral("APELIDO"))
                                ? Dados->Empresas->field(QStringLiteral("APELIDO")).asString().trimmed()
                                : QString();
    // An invalid date formats as empty text, leaving its caption with a blank after it. The update
    // date is the day of printing, not a stored value.
    Identificacao->caption =
        QStringLiteral("*Dados do preenchimento obrigatório\nDATA DE NASCIMENTO ") +
        d.nascimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   IDADE ") + QString::number(d.idade) +
        QStringLiteral("   SEXO NO NASCIMENTO ") + d.sexo + QStringLiteral("   MÃE ") + d.mae +
        QStringLiteral("\nESTADO REFERÊNCIA ") + d.uf + QStringLiteral("   UNIDADE DE ORIGEM ") + apelido +
        QStringLiteral("   DATA DA ATUALIZAÇÃO ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
        QStringLiteral("\nData de Admissão ") + d.admissao.toString(QStringLiteral("dd/MM/yyyy"));
    // The content is handed over as UTF-8 bytes. Setting it even when empty replaces the text of
    // an earlier print of the same object.
    auto conteudo = [](report::RichText* t, const QString& texto) { t->setContent(texto.toUtf8()); };
    conteudo(Historia, d.linha.value(QStringLiteral("ATENDIMENTO")).toString());
    conteudo(Evolucao, d.evolucao);
    conteudo(ExameFisico, d.linha.value(QStringLiteral("EXAME")).toString());
    conteudo(Exames, d.exames);
    // Captions are printed whether or not a value exists, so an unrecorded sign shows as a blank
    // after its name.
    Vitais->caption = QStringLiteral("PAS: ") + valorReferencia(d, "FPAS") + QStringLiteral("   PAD: ") +
                      valorReferencia(d, "FPAD") + QStringLiteral("   PAM: ") + valorReferencia(d, "FPAM") +
                      QStringLiteral("   FC: ") + valorReferencia(d, "FFC") + QStringLiteral("   FR: ") +
                      valorReferencia(d, "FFR") + QStringLiteral("   Temp: ") + valorReferencia(d, "FTEMP") +
                      QStringLiteral("   Saturação: ") + valorReferencia(d, "FSATURACAO") + QStringLiteral("   O2: ") +
                      valorReferencia(d, "FO2") + QStringLiteral("   HGT: ") + valorReferencia(d, "FHGT") +
                      QStringLiteral("   PESO: ") + valorReferencia(d, "FPESO");
}

// Follows the same chain of child bands as page 1, ending with the signature and the
// counter-referral space.
TFichaReferencia2::TFichaReferencia2()
{
    using namespace WS_UNIDADE;
    using report::px;
    const qreal w = paginaReferencia(*this, Paciente);

    report::Band* suspeita = addBand(report::BandType::Title, px(40));
    suspeita->name = QStringLiteral("Suspeita");
    tituloReferencia(suspeita, 0, w, QStringLiteral("  Suspeita Diagóostica"));
    Suspeita = textoReferencia(suspeita, px(18), w, "DIAGNOSTICO");
    report::Band* conduta = suspeita->addChild(px(40));
    tituloReferencia(conduta, 0, w, QStringLiteral("Conduta Terapêutico"));
    Conduta = textoReferencia(conduta, px(18), w, "TRATAMENTO");
    report::Band* antibioticos = conduta->addChild(px(40));
    tituloReferencia(antibioticos, 0, w, QStringLiteral(" Antibioticos em uso"));
    Antibioticos = textoReferencia(antibioticos, px(18), w, "ANTIBIOTICOEMUSO");
    report::Band* medicamentos = antibioticos->addChild(px(40));
    tituloReferencia(medicamentos, 0, w, QStringLiteral("Medicamentos em Uso"));
    Medicamentos = textoReferencia(medicamentos, px(18), w, "MEDICAMENTOEMUSO");
    report::Band* transporte = medicamentos->addChild(px(50));
    Transporte = transporte->addLabel(QRectF(0, 0, w, px(46)), {});
    Transporte->name = QStringLiteral("Transporte");
    Transporte->wordWrap = true;
    report::Band* assinatura = transporte->addChild(px(90));
    assinatura->name = QStringLiteral("Assinatura");
    // Half the width less 110 px centres the 220 px box; stretch and keepRatio together fit a scan
    // of another size without distorting it.
    Assinatura = assinatura->add<report::Picture>(QRectF(w / 2 - px(110), 0, px(220), px(50)));
    Assinatura->stretch = Assinatura->keepRatio = Assinatura->center = true;
    Profissional = assinatura->addLabel(QRectF(0, px(54), w, px(14)), {});
    Profissional->alignment = Qt::AlignHCenter;
    Crm = assinatura->addLabel(QRectF(0, px(70), w, px(14)), {});
    Crm->alignment = Qt::AlignHCenter;
    // The heading takes the first 15 px of the band, and the rest of its 120 px stays empty.
    report::Band* contra = assinatura->addChild(px(120));
    tituloReferencia(contra, 0, w, QStringLiteral("CONTRA - REFERÊNCIA"));
    RodapeImpressoEnf(*this, QStringLiteral("Ficha_Referencia"));
    beforePrint = [this](report::Report&, bool&) { Carrega(); };
}

TFichaReferencia2::~TFichaReferencia2() = default;

// Fills the referral texts first and the signature last, because the signature part returns early
// when there is no physician to print.
void TFichaReferencia2::Carrega()
{
    using WS_UNIDADE::valorReferencia;
    db::Database& banco = *Dados->CPS1->database();
    db::Transaction* tr = Dados->CPS1->transaction();
    Dados_ = LeReferencia(banco, tr, CODIGOCPS, IdComplementar);
    const DadosReferencia& d = Dados_;
    Paciente->caption = CabecalhoReferencia(d, CODIGOCPS);
    // These texts go in as stored, with an empty one overwriting what an earlier print left.
    auto conteudo = [&](report::RichText* t, const char* coluna) {
        t->setContent(d.linha.value(QString::fromLatin1(coluna)).toString().toUtf8());
    };
    conteudo(Suspeita, "DIAGNOSTICO");
    conteudo(Conduta, "TRATAMENTO");
    conteudo(Antibioticos, "ANTIBIOTICOEMUSO");
    conteudo(Medicamentos, "MEDICAMENTOEMUSO");
    Transporte->caption = QStringLiteral("Tipo de Transporte ") + valorReferencia(d, "FTRANSPORTE") +
                          QStringLiteral("\nSolicitação da Regulação 1 ") + valorReferencia(d, "FDESTINOREGULACAO") +
                          QStringLiteral("\nSolicitação da Regulação 2 ") + valorReferencia(d, "FSOLICITADOREGULACAO");
    // The physician who prints signs the counter-referral page.
    db::Field* campoMedico = Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                                 ? Dados->Vendedor->findField(QStringLiteral("MEDICO"))
                                 : nullptr;
    // A missing field counts as 0, the same as a user with no physician.
    const int medico = campoMedico ? campoMedico->asInteger() : 0;
    // Cleared before the early return, so that printing again for a user without a physician does
    // not carry over the previous name, registration or signature.
    Profissional->caption.clear();
    Crm->caption.clear();
    Assinatura->image = QImage();
    if (medico <= 0)
        return;
    db::Statement q(banco, tr);
    // Reads the physician by key in a statement of its own, which leaves the shared data sets
    // where they stand.
    q.setSql(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
    q.param("A_MEDICOS").setValue(medico);
    q.execute();
    if (q.next()) {
        Profissional->caption = q.value(0).toString().trimmed();
        // A_CREMEB "1234" with UFCREMEB "BA" prints as "CRM: 1234 / BA".
        Crm->caption = QStringLiteral("CRM: ") + q.value(1).toString().trimmed() + QStringLiteral(" / ") +
                       q.value(2).toString().trimmed();
        q.close();
    }
    // The scan is read through SGBD's Imagens and TransImagens, not the connection used above;
    // without SGBD the picture stays empty and the page still prints.
    if (SGBD)
        Assinatura->image = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, kAssinaturaDigitalizada);
}

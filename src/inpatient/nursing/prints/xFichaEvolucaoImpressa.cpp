/*
 * Builds and fills the printed sheet of nursing evolution notes, in the layout given to the
 * constructor and kept in modelo_. The constructor creates the bands and attaches their print
 * handlers, but reads no notes. When a run starts, IniciaExecucao opens Evolucao, reads the
 * parameters and stores the patient, company and bed values in members. The band handlers then
 * copy those members and the current Evolucao row into the controls: the detail band fills the
 * note and both copies of the author's block, and the signed band under it decides whether it
 * appears. A caller has to set the query, for instance with SelecionaEvolucao, before printing.
 */
#include "inpatient/nursing/prints/xFichaEvolucaoImpressa.h"

#include <QLocale>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "printing/xCabecalhoModelos.h"
#include "printing/sheets/xFicha_EvolucaoOutInf2.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "core/xSGBD.h"
#include "data/atendimento/xTextoWeb.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/nursing/prints/xLinhaEvolucaoImpressa.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// Creates the sheet's usual label in Arial 8. Without `nome` the label is left unnamed, which
// suits fixed captions.
report::Label* rotuloEvolucao(report::Band* b, const QRectF& r, const QString& texto, const char* nome = nullptr,
                              bool negrito = false)
{
    report::Label* l = b->addLabel(r, texto);
    l->font = report::font(QStringLiteral("Arial"), 8, negrito ? report::Bold : report::Regular);
    if (nome)
        l->name = QString::fromLatin1(nome);
    return l;
}

QString formularioEvolucao(ModeloEvolucaoImpressa m)
{
    // There is no default case, so a compiler that checks enum switches can point out a new layout
    // left without a form name. The return after the switch covers values outside the enum.
    switch (m) {
    case ModeloEvolucaoImpressa::Paisagem: return QStringLiteral("Ficha_Evolucao");
    case ModeloEvolucaoImpressa::R2: return QStringLiteral("Ficha_EvolucaoR2");
    case ModeloEvolucaoImpressa::Retrato: return QStringLiteral("Ficha_EvolucaoRetrato");
    case ModeloEvolucaoImpressa::OutInf: return QStringLiteral("ficha_evolucaoOutInf");
    }
    return {};
}

}  // namespace WS_UNIDADE
}  // namespace

// Ends before any WHERE or ORDER BY, which the caller appends, as SelecionaEvolucao does. Both
// PACIENTE and CONVENIO have A_NOME, so the plan's is renamed NOMECONVENIO and plain A_NOME stays
// the patient's. The handlers look columns up by these names, so a column dropped here breaks
// them.
QString FichaEvolucaoImpressa::SelecaoEvolucaoImpressa()
{
    return QStringLiteral(
        "SELECT E.CODIGOCPS, E.DATAHORA, E.CONTEUDO, E.CONTEUDO2, E.EVOLUCAO, E.TIPO, E.DATA1, E.DATA2, E.USER1, "
        "E.USER2, E.IMPRESSO, E.HASH, E.TEMPERATURA, E.FR, E.FC, E.PAS, E.PAD, E.PAM, E.PIC, E.SO2, E.GLICEMIA, "
        "E.DOR, E.VO, E.IV, E.MED, E.SANGUE, E.DIURESE, E.GI, E.DRE, E.SONOLENCIA, E.CONFUSAOMENTAL, E.AGITACAO, "
        "E.COMA, E.DISPNEIA, E.NECESSITAO2, C.CONVENIO, C.A_DATAFAT, C.DATASAIDA, C.CODIGOPLA, P.A_NOME, P.NASC, "
        "P.SEXO, P.CODIGOPAC, P.A_CPF, V.A_NOME AS NOMECONVENIO, V.EMPRESA AS EMPRESACONVENIO\n"
        "FROM EVOLUCAOENF E INNER JOIN CPS1 C ON (C.CODIGOCPS = E.CODIGOCPS) "
        "INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)");
}

FichaEvolucaoImpressa::FichaEvolucaoImpressa(ModeloEvolucaoImpressa modelo) : modelo_(modelo)
{
    // Paper, orientation and margins come before the Monta calls, which place their controls by
    // page.contentWidth().
    page.setPaper(report::Paper::A4);
    page.orientation =
        modelo == ModeloEvolucaoImpressa::Paisagem ? report::Orientation::Landscape : report::Orientation::Portrait;
    page.margins = {10, 8, 10, 8};
    title = w_Titulo;
    // The openers of the evolution prints keep one preview at a time.
    previewMinimizeButton = modelo != ModeloEvolucaoImpressa::Paisagem && modelo != ModeloEvolucaoImpressa::Retrato;
    // Without Dados the dataset is built on a null database and transaction, so the layout can
    // still be constructed.
    Evolucao = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                             Dados ? Dados->conexoes().TransFatura : nullptr);
    Evolucao->setObjectName(QStringLiteral("Evolucao"));
    setDataSet(Evolucao.get());
    // The order matters: MontaCabecalho creates Colunas, on which MontaIntensivo hangs its band,
    // and MontaDetalhe creates Detalhe, on which MontaAssinada hangs the signed band.
    MontaCabecalho();
    if (modelo == ModeloEvolucaoImpressa::OutInf)
        MontaIntensivo();
    MontaDetalhe();
    MontaAssinada();
    MontaRodape();
    // Work that depends on data waits for the run, because the query, the title and the display
    // options can be set after construction.
    beforePrint = [this](report::Report&, bool&) { IniciaExecucao(); };
}

// Defaulted here, where the DataSet header is included, so Evolucao is destroyed with its full
// type known.
FichaEvolucaoImpressa::~FichaEvolucaoImpressa() = default;

void FichaEvolucaoImpressa::SelecionaEvolucao(int evolucao)
{
    // The dataset is left closed on purpose: IniciaExecucao opens it only when inactive, so
    // without this close a reused sheet would print the rows of the former selection.
    Evolucao->close();
    Evolucao->sql().setLines({SelecaoEvolucaoImpressa(), QStringLiteral("WHERE E.EVOLUCAO = :EVOLUCAO"),
                              QStringLiteral("ORDER BY E.DATAHORA")});
    Evolucao->param(QStringLiteral("EVOLUCAO")).setValue(evolucao);
}

void FichaEvolucaoImpressa::MontaCabecalho()
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal w = page.contentWidth();
    Cabecalho = addBand(report::BandType::PageHeader, px(150));
    Cabecalho->name = QStringLiteral("Cabecalho");
    // The width is passed as a pixel count: dividing by px(1) undoes the conversion to report
    // units.
    modelosdoc::CabecalhoEmpresa e = modelosdoc::MontaCabecalhoEmpresa(*Cabecalho, w / px(1));
    logo_ = e.logo;
    // The index order is a contract with IniciaExecucao, which rebuilds the structure from this
    // array by position: name, address, city, e-mail, telephone, CNPJ.
    empresa_[0] = e.nome;
    empresa_[1] = e.endereco;
    empresa_[2] = e.cidade;
    empresa_[3] = e.email;
    empresa_[4] = e.telefone;
    empresa_[5] = e.cnpj;
    Titulo = Cabecalho->addLabel(QRectF(0, px(82), w, px(18)), w_Titulo);
    Titulo->name = QStringLiteral("w_Titulo");
    Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    Titulo->alignment = Qt::AlignHCenter;
    // Three rows 16 apart. Cells are fractions of the width with gaps of about one percent: in the
    // first row 0 to 0.55, 0.56 to 0.76 and 0.77 to 1.
    const qreal y1 = px(104), y2 = px(120), y3 = px(136);
    cabNome_ = d::rotuloEvolucao(Cabecalho, QRectF(0, y1, w * 0.55, px(14)), {}, "Nome");
    cabNasc_ = d::rotuloEvolucao(Cabecalho, QRectF(w * 0.56, y1, w * 0.2, px(14)), {}, "Nasc");
    cabIdade_ = d::rotuloEvolucao(Cabecalho, QRectF(w * 0.77, y1, w * 0.23, px(14)), {}, "Idade");
    cabConvenio_ = d::rotuloEvolucao(Cabecalho, QRectF(0, y2, w * 0.4, px(14)), {}, "Convenio");
    cabAtendimento_ = d::rotuloEvolucao(Cabecalho, QRectF(w * 0.41, y2, w * 0.2, px(14)), {}, "Atendimento");
    cabProntuario_ = d::rotuloEvolucao(Cabecalho, QRectF(w * 0.62, y2, w * 0.18, px(14)), {}, "Prontuario");
    cabSexo_ = d::rotuloEvolucao(Cabecalho, QRectF(w * 0.81, y2, w * 0.19, px(14)), {}, "Sexo");
    ALeito = d::rotuloEvolucao(Cabecalho, QRectF(0, y3, w * 0.55, px(14)), {}, "ALeito");
    cabAdmissao_ = d::rotuloEvolucao(Cabecalho, QRectF(w * 0.56, y3, w * 0.24, px(14)), {}, "Admissao");
    QRLabel18 = d::rotuloEvolucao(Cabecalho, QRectF(w * 0.81, y3, w * 0.09, px(14)), QStringLiteral("Permanência:"),
                                  "QRLabel18");
    W_PERM = d::rotuloEvolucao(Cabecalho, QRectF(w * 0.9, y3, w * 0.1, px(14)), {}, "W_PERM");
    // Hidden until IniciaExecucao finds that the stay is wanted and the layout is the landscape
    // one.
    QRLabel18->enabled = W_PERM->enabled = false;
    Cabecalho->frame.bottom = true;
    // Captions are set as the band prints, because the members they come from are filled by
    // IniciaExecucao, after the layout is built.
    Cabecalho->beforePrint = [this](report::Band&, bool&) {
        Titulo->caption = w_Titulo;
        cabNome_->caption = QStringLiteral("Nome: ") + nomePaciente_;
        cabNasc_->caption = QStringLiteral("Nasc: ") + nascimento_;
        cabIdade_->caption = QStringLiteral("Idade: ") + Idade;
        cabConvenio_->caption = QStringLiteral("Convênio: ") + convenio_;
        const bool intensivo = modelo_ == ModeloEvolucaoImpressa::OutInf;
        cabAtendimento_->caption = intensivo ? QString() : QStringLiteral("Atendimento ") + atendimento_;
        // In the OutInf layout the attendance code goes after "Prontuário" and the Atendimento
        // label stays blank; the other layouts print the patient code here.
        cabProntuario_->caption = QStringLiteral("Prontuário ") + (intensivo ? atendimento_ : prontuario_);
        cabSexo_->caption = modelo_ == ModeloEvolucaoImpressa::Paisagem ? QStringLiteral("Sexo: ") + sexo_ : QString();
        ALeito->caption = QStringLiteral("Ala/Leito: ") + Leito;
        const bool admissao = modelo_ == ModeloEvolucaoImpressa::Paisagem || modelo_ == ModeloEvolucaoImpressa::R2;
        cabAdmissao_->caption = admissao ? QStringLiteral("Admissão: ") + admissao_ : QString();
    };

    Colunas = addBand(report::BandType::ColumnHeader, px(16));
    Colunas->name = QStringLiteral("Colunas");
    d::rotuloEvolucao(Colunas, QRectF(0, px(1), px(110), px(14)), QStringLiteral("Data e Hora"), "RotuloDataHora", true);
    if (modelo_ == ModeloEvolucaoImpressa::R2)
        d::rotuloEvolucao(Colunas, QRectF(px(112), px(1), px(200), px(14)), QStringLiteral("Evolução"), "RotuloEvolucao",
                          true);
    report::Label* assinatura =
        d::rotuloEvolucao(Colunas, QRectF(w - px(200), px(1), px(110), px(14)), QStringLiteral("Assinatura"),
                          "RotuloAssinatura", true);
    report::Label* registro =
        d::rotuloEvolucao(Colunas, QRectF(w - px(88), px(1), px(88), px(14)), QStringLiteral("Registro"),
                          "RotuloRegistro", true);
    Colunas->frame.bottom = true;
    // Decided at print time, since eletronico_ is known only once the run has read the parameters.
    // The two headings go away together with the author's block they stand above.
    Colunas->beforePrint = [this, assinatura, registro](report::Band&, bool&) {
        const bool semBloco = eletronico_ || modelo_ == ModeloEvolucaoImpressa::OutInf;
        assinatura->enabled = registro->enabled = !semBloco;
    };
}

void FichaEvolucaoImpressa::MontaIntensivo()
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal w = page.contentWidth();
    // A child of the column header, so it prints right below the headings and above the notes.
    Historico = Colunas->addChild(px(30));
    Historico->name = QStringLiteral("Historico");
    d::rotuloEvolucao(Historico, QRectF(0, 0, px(110), px(14)), QStringLiteral("Historico da"), nullptr, true);
    d::rotuloEvolucao(Historico, QRectF(0, px(14), px(110), px(14)), QStringLiteral("Admissão:"), nullptr, true);
    historico_ = Historico->add<report::RichText>(QRectF(px(112), 0, w - px(112), px(28)));
    historico_->name = QStringLiteral("HISTORICO");
    historico_->autoStretch = true;
    historico_->font = report::font(QStringLiteral("Arial"), 8);
    // Setting `imprime` to false skips the band, and the early return then also spares the lookup
    // of the texts.
    Historico->beforePrint = [this](report::Band&, bool& imprime) {
        // Once, on the first page.
        imprime = MostraAdmissao && pageNumber() == 1;
        if (!imprime)
            return;
        QString texto;
        if (Evolucao->active() && !Evolucao->isEmpty())
            texto = TextosEvolucaoUCI(Evolucao->field(QStringLiteral("CODIGOCPS")).asInteger())
                        .value(QStringLiteral("ADMISSAO"));
        // Set even when empty, so the history from an earlier run is replaced.
        historico_->setPlainText(texto);
    };
}

void FichaEvolucaoImpressa::MontaDetalhe()
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal w = page.contentWidth();
    Detalhe = addBand(report::BandType::Detail, px(70));
    Detalhe->name = QStringLiteral("Detalhe");
    DataHora = d::rotuloEvolucao(Detalhe, QRectF(0, px(2), px(110), px(14)), {}, "DataHora");
    DiaSemana = d::rotuloEvolucao(Detalhe, QRectF(0, px(16), px(110), px(14)), {}, "DiaSemana");
    Numero = d::rotuloEvolucao(Detalhe, QRectF(0, px(30), px(110), px(14)), {}, "Numero");
    // This width is provisional: IniciaExecucao sets it for each run according to the layout and
    // the electronic mode.
    Conteudo = Detalhe->add<report::RichText>(QRectF(px(112), px(2), px(504), px(40)));
    Conteudo->name = QStringLiteral("CONTEUDO");
    Conteudo->autoStretch = true;
    Conteudo->font = report::font(QStringLiteral("Arial"), 9);
    // Left edge of the author's block, 200 from the right margin. IniciaExecucao reserves 206 for
    // it, which leaves a gap of 6 beside the note.
    const qreal xa = w - px(200);
    Nome = d::rotuloEvolucao(Detalhe, QRectF(xa, px(2), px(200), px(14)), {}, "Nome");
    Nome->wordWrap = true;
    Funcao = d::rotuloEvolucao(Detalhe, QRectF(xa, px(16), px(110), px(14)), {}, "Funcao");
    Registro = d::rotuloEvolucao(Detalhe, QRectF(w - px(88), px(16), px(88), px(14)), {}, "Registro");
    // The picture ends at 30 + 61 = 91, just above the signature line at 92, which ends at 104.
    // The row height of 106 in PreencheDetalhe is built on these figures.
    Rubrica = Detalhe->add<report::Picture>(QRectF(xa, px(30), px(150), px(61)));
    Rubrica->name = QStringLiteral("Rubrica");
    Rubrica->stretch = Rubrica->keepRatio = true;
    LinhaAssinatura = d::rotuloEvolucao(Detalhe, QRectF(xa, px(92), px(200), px(12)),
                                        QStringLiteral("____________________________"), "LinhaAssinatura");
    if (modelo_ == ModeloEvolucaoImpressa::OutInf) {
        // These stay off for good in this layout: PreencheDetalhe returns before the code that
        // would enable them again. The signature line remains and carries a fixed caption instead.
        for (report::Control* c : std::initializer_list<report::Control*>{Nome, Funcao, Registro, Rubrica})
            c->enabled = false;
        LinhaAssinatura->caption = QStringLiteral("Médico Responsável - CRM");
    }
    Detalhe->beforePrint = [this](report::Band&, bool&) { PreencheDetalhe(); };
    // The other layouts have no register band, so RegistrosUTI is created just for OutInf.
    if (modelo_ != ModeloEvolucaoImpressa::OutInf)
        return;
    // The latest row of each intensive-care register of the attendance.
    RegistrosUTI = Detalhe->addChild(px(16));
    RegistrosUTI->name = QStringLiteral("RegistrosUTI");
    registros_ = d::rotuloEvolucao(RegistrosUTI, QRectF(0, px(2), w, px(14)), {}, "Registros");
    registros_->wordWrap = registros_->autoStretch = true;
    RegistrosUTI->beforePrint = [this](report::Band&, bool&) {
        // Runs for each note printed and looks the texts up again by the attendance of the current
        // row.
        const QMap<QString, QString> t = TextosEvolucaoUCI(Evolucao->field(QStringLiteral("CODIGOCPS")).asInteger());
        // A key absent from the map yields an empty string, so the caption keeps its heading with
        // nothing after it.
        const auto v = [&t](const char* c) { return t.value(QString::fromLatin1(c)); };
        registros_->caption =
            QStringLiteral("Cultura: ") + v("TIPO") + QStringLiteral("  Coleta: ") + v("COLETA") +
            QStringLiteral("  Agente: ") + v("AGENTE") + QStringLiteral("\nAntibiótico: ") + v("ANTIBIOTICO") +
            QStringLiteral("  ") + v("DATAINICIOFIM") + QStringLiteral("\nDroga: ") + v("DROGA") + QStringLiteral("  ") +
            v("ML") + QStringLiteral(" ml / h  Concentração: ") + v("CONCENTRACAO") + QStringLiteral("\nVentilação: ") +
            v("TIPOVENT") + QStringLiteral("  ") + v("OBS") + QStringLiteral("  Modo: ") + v("MODO") +
            QStringLiteral("  PEEP: ") + v("PEP") + QStringLiteral("  FIO2: ") + v("FIO2") + QStringLiteral("  Relação: ") +
            v("RELACAO") + QStringLiteral("  Ramsey: ") + v("RAMSEY") + QStringLiteral("\nA. Central:") + v("ACENTRAL") +
            QStringLiteral("  P.A.M.:") + v("PAM") + QStringLiteral("  Foley:") + v("FOLEY") +
            QStringLiteral("  S.Enteral:") + v("ENTERAL") + QStringLiteral("  Sorensen ") + v("SORENSEN") +
            QStringLiteral("  Tubo Traqueal ") + v("TUBOTRAQUEAL") + QStringLiteral("  Dreno Abd ") + v("DRENOABD");
    };
}

void FichaEvolucaoImpressa::MontaAssinada()
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal w = page.contentWidth();
    // Attached to Detalhe, so it follows each note. In the OutInf layout RegistrosUTI was attached
    // earlier.
    BandaAssinaturaEletronica = Detalhe->addChild(px(90));
    BandaAssinaturaEletronica->name = QStringLiteral("BandaAssinaturaEletronica");
    NomeB = d::rotuloEvolucao(BandaAssinaturaEletronica, QRectF(px(112), px(2), px(300), px(14)), {}, "NomeB");
    FuncaoB = d::rotuloEvolucao(BandaAssinaturaEletronica, QRectF(px(112), px(16), px(200), px(14)), {}, "FuncaoB");
    RegistroB = d::rotuloEvolucao(BandaAssinaturaEletronica, QRectF(px(312), px(16), px(150), px(14)), {}, "RegistroB");
    RubricaB = BandaAssinaturaEletronica->add<report::Picture>(QRectF(px(112), px(30), px(150), px(56)));
    RubricaB->name = QStringLiteral("RubricaB");
    RubricaB->stretch = RubricaB->keepRatio = true;
    // Side of the square QR code: 180 in landscape, 90 otherwise. The landscape code is taller
    // than the band's initial height of 90, so PreencheAssinada enlarges the band when the code is
    // shown.
    const qreal lado = modelo_ == ModeloEvolucaoImpressa::Paisagem ? px(180) : px(90);
    // The text runs from 470 to 6 short of the QR code, so its width shrinks as the code grows.
    // Consulte below uses the same formula.
    Hash = d::rotuloEvolucao(BandaAssinaturaEletronica, QRectF(px(470), px(2), w - px(470) - lado - px(6), px(28)), {},
                             "HASH");
    Hash->wordWrap = true;
    Consulte = d::rotuloEvolucao(BandaAssinaturaEletronica, QRectF(px(470), px(32), w - px(470) - lado - px(6), px(14)),
                                 {}, "Consulte");
    QRCode = BandaAssinaturaEletronica->add<report::Barcode>(QRectF(w - lado, px(2), lado, lado),
                                                             report::Symbology::QrCode);
    QRCode->name = QStringLiteral("QRCode");
    // Level L carries the least error correction, which keeps the symbol coarser for a long
    // address.
    QRCode->qrLevel = report::QrLevel::L;
    BandaAssinaturaEletronica->beforePrint = [this](report::Band& b, bool& imprime) { PreencheAssinada(b, imprime); };
    // The band is created in this layout too, so its pointers are valid, but it is switched off.
    if (modelo_ == ModeloEvolucaoImpressa::OutInf)
        BandaAssinaturaEletronica->enabled = false;
}

void FichaEvolucaoImpressa::MontaRodape()
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal w = page.contentWidth();
    Rodape = addBand(report::BandType::PageFooter, px(18));
    Rodape->name = QStringLiteral("Rodape");
    Rodape->frame.top = true;
    const bool intensivo = modelo_ == ModeloEvolucaoImpressa::OutInf;
    const bool paisagem = modelo_ == ModeloEvolucaoImpressa::Paisagem;
    auto* pagina = Rodape->add<report::SystemData>(QRectF(0, px(2), px(90), px(14)), report::SystemKind::PageNumber,
                                                   QStringLiteral("Página: "));
    pagina->name = QStringLiteral("Pagina");
    pagina->font = report::font(QStringLiteral("Arial"), 7);
    rodapeUsuario_ = d::rotuloEvolucao(Rodape, QRectF(px(95), px(2), px(300), px(14)), {}, "Usuario");
    rodapeUsuario_->font = report::font(QStringLiteral("Arial"), 7);
    // These four stay null in the R2 and Retrato layouts, which print no date or time. The handler
    // below captures them by value and tests `data` before using them.
    report::Label* data = nullptr;
    report::Label* hora = nullptr;
    report::SystemData* dataValor = nullptr;
    report::SystemData* horaValor = nullptr;
    if (paisagem || intensivo) {
        data = d::rotuloEvolucao(Rodape, QRectF(px(400), px(2), px(60), px(14)),
                                 intensivo ? QStringLiteral("Data Imp: ") : QStringLiteral("Data: "));
        dataValor = Rodape->add<report::SystemData>(QRectF(px(460), px(2), px(70), px(14)), report::SystemKind::Date);
        hora = d::rotuloEvolucao(Rodape, QRectF(px(530), px(2), px(70), px(14)),
                                 intensivo ? QStringLiteral("Horário Imp: ") : QStringLiteral("Horário: "));
        horaValor = Rodape->add<report::SystemData>(QRectF(px(600), px(2), px(60), px(14)), report::SystemKind::Time);
        dataValor->font = horaValor->font = data->font = hora->font = report::font(QStringLiteral("Arial"), 7);
    }
    if (intensivo) {
        // Takes the same rectangle as the user label, which is therefore disabled in this layout
        // so that the two do not overprint.
        rodapeEvolucao_ = d::rotuloEvolucao(Rodape, QRectF(px(95), px(2), px(300), px(14)), {}, "DataEvolucao");
        rodapeEvolucao_->font = report::font(QStringLiteral("Arial"), 7);
        rodapeUsuario_->enabled = false;
    }
    report::Label* formulario =
        d::rotuloEvolucao(Rodape, QRectF(w - px(150), px(2), px(150), px(14)), d::formularioEvolucao(modelo_), "Formulario");
    formulario->alignment = Qt::AlignRight;
    formulario->font = report::font(QStringLiteral("Arial"), 7);
    // The OutInf branch returns early, so the user label that MontaRodape disabled is not enabled
    // again and OmitirEvolucao has no effect on that layout.
    Rodape->beforePrint = [this, data, hora, dataValor, horaValor](report::Band&, bool&) {
        const bool omite = ParametroAparado("OmitirEvolucao") == QLatin1String("S");
        if (modelo_ == ModeloEvolucaoImpressa::OutInf) {
            // Uses the row the dataset stands on when the footer prints. With no row the date is
            // invalid and formats as an empty string after the caption.
            const QDateTime quando = Evolucao->active() && !Evolucao->isEmpty()
                                         ? Evolucao->field(QStringLiteral("DATAHORA")).asDateTime()
                                         : QDateTime();
            rodapeEvolucao_->caption =
                QStringLiteral("Data Evolução:") + quando.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
            return;
        }
        const char* rotulo = modelo_ == ModeloEvolucaoImpressa::Paisagem ? "Impressão:"
                             : modelo_ == ModeloEvolucaoImpressa::R2     ? "Digitador:"
                                                                         : "Impresso por:";
        // With OmitirEvolucao equal to "S" the user disappears, and in landscape the date and time
        // go too, leaving the page number and the form name.
        rodapeUsuario_->enabled = !omite;
        // Decoded as UTF-8 because "Impressão:" holds accented letters, which a Latin-1 conversion
        // of those bytes would garble.
        rodapeUsuario_->caption = QString::fromUtf8(rotulo) + UsuarioImpressao();
        if (data && modelo_ == ModeloEvolucaoImpressa::Paisagem)
            data->enabled = hora->enabled = dataValor->enabled = horaValor->enabled = !omite;
    };
}

QString FichaEvolucaoImpressa::UsuarioImpressao() const
{
    // Yields an empty name, not an error, when there is no open user row, so the footer then
    // prints its caption alone.
    db::DataSet* v = Dados ? Dados->Vendedor : nullptr;
    return v && v->active() && !v->isEmpty() ? v->field(QStringLiteral("A_NOME")).asString().trimmed() : QString();
}

void FichaEvolucaoImpressa::IniciaExecucao()
{
    namespace d = WS_UNIDADE;
    // State from an earlier run is dropped first: if the query returns nothing, the header must
    // not show the last patient. Clearing autores_ also makes author data be read afresh in each
    // run.
    Leito.clear();
    Idade.clear();
    autores_.clear();
    nomePaciente_.clear();
    nascimento_.clear();
    convenio_.clear();
    atendimento_.clear();
    prontuario_.clear();
    admissao_.clear();
    sexo_.clear();
    cpf_.clear();
    // A dataset the caller has already opened is used as it stands, so whoever changes the query
    // must close it first.
    if (!Evolucao->active())
        Evolucao->open();
    // Read once per run and kept in members, so the bands of one printout follow the same settings
    // even if a parameter changes meanwhile.
    rodape = ParametroAparado("NaoExibirRodapeEvol");
    web_ = ParametroAparado("EVOWEB");
    baseConsulta_ = ParametroAparado("WEBSERVICEPD");
    // The electronic mode exists in R2 and Retrato alone; in the other two layouts this is false
    // whatever the parameter says.
    eletronico_ = (modelo_ == ModeloEvolucaoImpressa::R2 || modelo_ == ModeloEvolucaoImpressa::Retrato) &&
                  LayoutEletronicoEvolucao(rodape);
    // The parameter governs the footer in these two layouts; R2 and OutInf leave its visibility
    // untouched.
    if (modelo_ == ModeloEvolucaoImpressa::Paisagem || modelo_ == ModeloEvolucaoImpressa::Retrato)
        Rodape->enabled = RodapeEvolucaoVisivel(rodape);
    QString tituloEstacao;
    if (IniUser)
        tituloEstacao = IniUser->readString(QStringLiteral("Evolucao"), QStringLiteral("Titulo"));
    QString tituloRun = TituloEvolucaoImpressa(w_Titulo, tituloEstacao);
    // The R2 rename applies to an exact match with the default title, so a title customised by the
    // caller or the station is kept.
    if (modelo_ == ModeloEvolucaoImpressa::R2 && tituloRun == QStringLiteral("Evolução de Enfermagem") &&
        ParametroAparado("InstTituloAnotacaoEnf") == QLatin1String("S"))
        tituloRun = QStringLiteral("Evolução e Anotação de Enfermagem");
    // Written back because the header's print handler copies w_Titulo to the page. A second run of
    // the same object therefore starts from the title resolved here.
    w_Titulo = tituloRun;
    title = tituloRun;

    // The layout's columns: the note widens where the author's block leaves the row.
    using report::px;
    const qreal w = page.contentWidth();
    const bool bloco = !eletronico_ && modelo_ != ModeloEvolucaoImpressa::OutInf;
    // Decides the width for landscape and OutInf; R2 and Retrato replace it just below. With the
    // author's block, 112 + 206 = 318 is taken from the page width, without it 112.
    Conteudo->geometry.setWidth(bloco ? w - px(112) - px(206) : w - px(112));
    if (modelo_ == ModeloEvolucaoImpressa::R2 || modelo_ == ModeloEvolucaoImpressa::Retrato) {
        // In electronic mode the note may be up to 680 wide but not beyond the margin: on a page
        // 718 wide, 718 - 112 = 606 is used. Otherwise it is 504, leaving room for the author's
        // block.
        Conteudo->geometry.setWidth(eletronico_ ? qMin(px(680), w - px(112)) : px(504));
        // The height is restored as well as collapsed, because the mode can differ from one run to
        // the next.
        Rubrica->geometry.setHeight(eletronico_ ? 0 : px(61));
    }

    // Company, patient and bed from the first row.
    if (Dados && Dados->Empresas) {
        db::DataSet& emp = *Dados->Empresas;
        // Remembers where the shared company dataset stands, or 0 if it has no current row, so
        // that it can be put back.
        const int antes = emp.active() && !emp.isEmpty() ? emp.field(QStringLiteral("CODIGO")).asInteger() : 0;
        const int doConvenio = Evolucao->isEmpty() ? 0 : Evolucao->field(QStringLiteral("EMPRESACONVENIO")).asInteger();
        // The header shows the plan's company; the shared company comes back after.
        if (doConvenio > 0 && emp.active())
            emp.locate(QStringLiteral("CODIGO"), doConvenio);
        // The initialisers follow the order in which MontaCabecalho stored the labels.
        modelosdoc::CabecalhoEmpresa e{logo_, empresa_[0], empresa_[1], empresa_[2], empresa_[3], empresa_[4], empresa_[5]};
        modelosdoc::PreencheCabecalhoEmpresa(e);
        // Moves back only if the dataset was moved: standing on company 1 with a plan of company
        // 3, it goes to 3, fills the header and returns to 1. If both are equal there is nothing
        // to undo.
        if (doConvenio > 0 && antes > 0 && antes != doConvenio)
            emp.locate(QStringLiteral("CODIGO"), antes);
    }
    // Placed after the company block, so a run without notes still fills the institution's header.
    if (Evolucao->isEmpty())
        return;
    db::DataSet& ev = *Evolucao;
    const QDateTime primeira = ev.field(QStringLiteral("DATAHORA")).asDateTime();
    const QDate nasc = ev.field(QStringLiteral("NASC")).asDate();
    // The age belongs to the date of the first note, not to the day of printing, and is "0" if
    // either date is missing.
    Idade = QString::number(nasc.isValid() && primeira.isValid() ? IdadeAnos(primeira.date(), nasc) : 0);
    nomePaciente_ = ev.field(QStringLiteral("A_NOME")).asString().trimmed();
    nascimento_ = nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    convenio_ = ev.field(QStringLiteral("NOMECONVENIO")).asString().trimmed();
    atendimento_ = ev.field(QStringLiteral("CODIGOCPS")).asString();
    prontuario_ = ev.field(QStringLiteral("CODIGOPAC")).asString();
    const QDateTime entrada = ev.field(QStringLiteral("A_DATAFAT")).asDateTime();
    admissao_ = entrada.isValid() ? entrada.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    sexo_ = ev.field(QStringLiteral("SEXO")).asString().trimmed();
    cpf_ = ev.field(QStringLiteral("A_CPF")).asString().trimmed();
    // The bed is looked up once, for the moment of the first note, and the header shows it on
    // every page of the run.
    Leito = LeitoDaNota(primeira, ev.field(QStringLiteral("CODIGOCPS")).asInteger(),
                        ev.field(QStringLiteral("CODIGOPLA")).asInteger());
    QRLabel18->enabled = W_PERM->enabled = MostraPermanencia && modelo_ == ModeloEvolucaoImpressa::Paisagem;
    if (W_PERM->enabled) {
        const QDateTime saida = ev.field(QStringLiteral("DATASAIDA")).asDateTime();
        // A patient not yet discharged is counted up to today. In on the 3rd and out on the 10th
        // of a month gives "7 - Dias"; the same day gives 0.
        const QDate fim = saida.isValid() ? saida.date() : QDate::currentDate();
        W_PERM->caption = QString::number(entrada.isValid() ? entrada.date().daysTo(fim) : 0) + QStringLiteral(" - Dias");
    }
}

QString FichaEvolucaoImpressa::LeitoDaNota(const QDateTime& momento, int codigocps, int codigopla) const
{
    // Answers before any lookup, so in this layout plan code 2 hides whatever bed is registered.
    if (modelo_ == ModeloEvolucaoImpressa::Retrato && codigopla == 2)
        return QStringLiteral("Emergência");
    if (!Dados)
        return {};
    const LeitoMomento l = LeitoNoMomento(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, codigocps, momento);
    const bool observacao = modelo_ == ModeloEvolucaoImpressa::Paisagem || modelo_ == ModeloEvolucaoImpressa::R2;
    // A record found with bed number 0 counts as no bed. Landscape and R2 then print the
    // observation text, while the other layouts leave the place blank.
    if (!l.encontrado || l.leito == 0)
        return observacao ? QStringLiteral("Leito de Observação") : QString();
    return l.nomeAla.trimmed() + QStringLiteral(",") + l.nomeLeito.trimmed();
}

FichaEvolucaoImpressa::Autor FichaEvolucaoImpressa::AutorDaNota(int usuario, const QString& tipo)
{
    // Read once per author and kind in a run: a period's notes share few authors.
    const int chave = usuario * 64 + (tipo.isEmpty() ? 0 : tipo.at(0).unicode() % 64);
    // The key packs the user code with the first character of the kind: user 5 with kind "2",
    // character code 50, gives 5 * 64 + 50 = 370, and with an empty kind 320. Kinds share an entry
    // if their first characters have the same code modulo 64. The kind is part of the key because
    // it affects the registration text.
    if (auto it = autores_.constFind(chave); it != autores_.constEnd())
        return *it;
    Autor a;
    if (usuario > 0 && Dados) {
        db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT U.A_NOME, U.MATRICULA, U.FUNCAO, U.MEDICO, M.A_NOME, M.A_CREMEB, M.UFCREMEB, "
                                "M.TIPOCONSELHO, M.A_MEDICOS\n"
                                "FROM USUARIOS U LEFT JOIN MEDICOS M ON (M.A_MEDICOS = U.MEDICO)\n"
                                "WHERE U.CODIGO = :CODIGO"));
        q.param(QStringLiteral("CODIGO")).setValue(usuario);
        q.execute();
        if (q.next()) {
            const auto s = [&q](int i) { return q.value(i).toString().trimmed(); };
            a.encontrado = true;
            // A_MEDICOS comes from the left join, so null means that no MEDICOS row matched, even
            // if the user has a MEDICO code.
            const bool temProfissional = !q.value(8).isNull();
            const int medico = q.value(3).toInt();
            a.conselho = s(7);
            // Landscape and R2 take the author from MEDICOS and leave the texts blank without a
            // matching row, though `encontrado` is still true. Retrato and OutInf take the name
            // and function from USUARIOS.
            switch (modelo_) {
            case ModeloEvolucaoImpressa::Paisagem:
                if (temProfissional) {
                    a.nome = s(4);
                    a.registro = QStringLiteral("nº ") + s(5);
                    a.funcao = s(7);
                }
                break;
            case ModeloEvolucaoImpressa::R2:
                if (temProfissional) {
                    a.nome = s(4);
                    // Number 1234 with UF "BA" gives "nº 1234/BA"; the landscape layout prints the
                    // number without the state.
                    a.registro = QStringLiteral("nº ") + s(5) + QStringLiteral("/") + s(6);
                    a.funcao = s(7);
                }
                break;
            case ModeloEvolucaoImpressa::Retrato:
            case ModeloEvolucaoImpressa::OutInf:
                a.nome = s(0);
                // The professional's number is passed when there is a MEDICOS row, otherwise the
                // user's own MATRICULA stands in for it.
                a.registro = RegistroEvolucao(tipo, temProfissional ? s(5) : s(1), s(1), s(7));
                a.funcao = s(2).isEmpty() ? QString() : QStringLiteral("Função: ") + s(2);
                break;
            }
            q.close();
            // The author's own initials, never those of whoever prints.
            if (medico > 0 && SGBD)
                a.rubrica = QImage::fromData(RubricaProfissional(SGBD->Imagens, SGBD->TransImagens, medico));
        }
    }
    // Failed lookups are stored too, so an unknown author costs one query per run rather than one
    // per note.
    autores_.insert(chave, a);
    return a;
}

void FichaEvolucaoImpressa::PreencheDetalhe()
{
    db::DataSet& ev = *Evolucao;
    const QDateTime quando = ev.field(QStringLiteral("DATAHORA")).asDateTime();
    if (modelo_ == ModeloEvolucaoImpressa::R2) {
        // The Brazilian locale gives the weekday abbreviation in Portuguese whatever the machine's
        // language. As the weekday is already in this text, the separate DiaSemana label is
        // emptied.
        DataHora->caption = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quando, QStringLiteral("dd/MM/yyyy ddd hh:mm"));
        DiaSemana->caption.clear();
    } else {
        DataHora->caption = quando.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        DiaSemana->caption = modelo_ == ModeloEvolucaoImpressa::OutInf ? QString() : DiaSemanaEvolucao(quando.date());
    }
    Numero->caption = ev.field(QStringLiteral("EVOLUCAO")).asString();

    // The note: the plain copy of a web-edited note in the portrait selection, else the
    // stored rich text; the vital-sign line above it.
    const db::Field& conteudo = ev.field(QStringLiteral("CONTEUDO"));
    if (modelo_ == ModeloEvolucaoImpressa::Retrato && web_ == QLatin1String("S"))
        Conteudo->setPlainText(ConverteTextoWeb(conteudo.asString()));
    else
        Conteudo->setContent(conteudo.asBytes());
    const bool sinais = modelo_ == ModeloEvolucaoImpressa::Paisagem || modelo_ == ModeloEvolucaoImpressa::R2;
    const QString linha =
        sinais ? LinhaSinaisEvolucao(LinhaEvolucaoImpressa(ev), modelo_ == ModeloEvolucaoImpressa::R2) : QString();
    if (!linha.isEmpty()) {
        // This has to follow the loading of the note, which sets the document's content. The bold
        // line goes in at the start, and the inserted block pushes the note into its own paragraph
        // so that the two do not run together.
        QTextCursor c(&Conteudo->document());
        c.movePosition(QTextCursor::Start);
        QTextCharFormat negrito;
        negrito.setFontWeight(QFont::Bold);
        c.insertText(linha, negrito);
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }

    // The intensive layout shows no author data, so it skips the lookup and keeps the fixed height
    // that holds its signature line.
    if (modelo_ == ModeloEvolucaoImpressa::OutInf) {
        Detalhe->height = report::px(106);
        return;
    }
    const Autor a = AutorDaNota(ev.field(QStringLiteral("USER1")).asInteger(), ev.field(QStringLiteral("TIPO")).asString());
    const bool bloco = !eletronico_;
    Nome->caption = a.nome;
    Funcao->caption = a.funcao;
    Registro->caption = a.registro;
    Rubrica->image = a.rubrica;
    // Enabled or disabled for each row together with the height set below: 106 holds the block
    // down to the signature line, which ends at 104, and 46 holds the left column, whose Numero
    // label ends at 44.
    for (report::Control* c : std::initializer_list<report::Control*>{Nome, Funcao, Registro, LinhaAssinatura, Rubrica})
        c->enabled = bloco;
    // The row keeps the room of the signature block it shows.
    Detalhe->height = bloco ? report::px(106) : report::px(46);
    // The landscape layout keeps an empty box where the author has no initials.
    Rubrica->frame.setAll(modelo_ == ModeloEvolucaoImpressa::Paisagem && a.encontrado && a.rubrica.isNull());
    // Must come after the loop above, which has just enabled the picture. With no author found
    // neither the box nor the picture is printed.
    if (modelo_ == ModeloEvolucaoImpressa::Paisagem && !a.encontrado)
        Rubrica->enabled = false;
    // The second copy is filled even if it will not show; PreencheAssinada decides that when the
    // signed band of the same row prints.
    NomeB->caption = a.nome;
    FuncaoB->caption = a.funcao;
    RegistroB->caption = a.registro;
    RubricaB->image = a.rubrica;
}

// Relies on PreencheDetalhe having filled the author controls for the current row, and adds just
// the hash, the QR code and the visibility.
void FichaEvolucaoImpressa::PreencheAssinada(report::Band& banda, bool& imprime)
{
    using report::px;
    const QString hash = Evolucao->field(QStringLiteral("HASH")).asString().trimmed();
    // R2 does not show the hash even when the note has one, so its band carries the author's block
    // alone.
    const bool temHash = !hash.isEmpty() && modelo_ != ModeloEvolucaoImpressa::R2;
    const bool bloco = eletronico_;
    // The landscape layout has the band only for its hash; the portrait ones carry the
    // author's block here in the electronic layout.
    if (modelo_ == ModeloEvolucaoImpressa::Paisagem)
        imprime = temHash;
    else if (modelo_ == ModeloEvolucaoImpressa::R2)
        imprime = bloco;
    else
        imprime = bloco && temHash;
    // A zero height keeps a skipped band from leaving a gap. The height is set again at the end
    // whenever the band prints, so a later note is not affected.
    if (!imprime) {
        banda.height = 0;
        return;
    }
    // In landscape `bloco` is false, so the band shows the hash and its code without repeating the
    // author printed in the detail row.
    for (report::Control* c : std::initializer_list<report::Control*>{NomeB, FuncaoB, RegistroB, RubricaB})
        c->enabled = bloco;
    // The portrait selection prints no scanned signature in this band.
    RubricaB->enabled = bloco && modelo_ == ModeloEvolucaoImpressa::R2;
    Hash->enabled = Consulte->enabled = QRCode->enabled = temHash;
    Hash->caption = hash;
    Consulte->caption = QStringLiteral("Consulte pela chave de acesso em:");
    // The address is built from the service base read at the start of the run, the patient's CPF
    // and this note's hash; without a hash the code's text is emptied.
    QRCode->text = temHash ? EnderecoConsultaEvolucao(baseConsulta_, cpf_, hash) : QString();
    // Grows to fit the QR code plus a margin of 2: in landscape 2 + 180 + 2 = 184, in portrait 2 +
    // 90 + 2 = 94. Without a hash the 90 needed by the author's block is enough.
    banda.height = temHash ? qMax(px(90), QRCode->geometry.bottom() + px(2)) : px(90);
}

// The sheet's print start: the heading, the patient block, the start hour of the schedule
// and every row of the body, composed once per run before the first band prints.
#include <QTextDocument>

#include "printing/prescriptions/xFicha_Prescricao.h"
#include "printing/prescriptions/xLinhasFichaPrescricao.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAlertaKit.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Copies the rows out, so the dataset can be closed or reopened while they are in use. Each row is
// keyed by field name; a repeated name keeps only the last value, and an empty dataset gives an
// empty list.
QList<QVariantMap> linhasDoConjunto(db::DataSet& ds)
{
    QList<QVariantMap> linhas;
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantMap m;
        for (const auto& f : ds.fields())
            m.insert(f->fieldName(), f->value());
        linhas << m;
    }
    return linhas;
}

// Reduces rich content to its visible text. Content holding only formatting or blanks comes back
// empty, which is how InicioImpressao decides to leave out the observation row.
QString textoPlanoFicha(const QVariant& conteudo)
{
    QTextDocument doc;
    report::loadRichContent(doc, conteudo.toByteArray());
    return doc.toPlainText().trimmed();
}

// A column that is absent or null reads as an empty string, so callers need no check of their own.
// The lookup is case-sensitive and must use the field name as the dataset gives it.
QString txt(const QVariantMap& m, const char* nome)
{
    return m.value(QString::fromLatin1(nome)).toString();
}

// Blanks and case are ignored, so " s " counts as yes; an empty or unset value counts as no.
bool simFicha(const QString& valor)
{
    return valor.trimmed().toUpper() == QLatin1String("S");
}

// An empty or unknown letter falls through to the bare heading, so the caption is never blank.
QString classificacaoDeRisco(const QString& gravidade)
{
    const QString g = gravidade.trimmed().toUpper();
    if (g == QLatin1String("Z"))
        return QStringLiteral("CLASSIFICAÇÃO:  AZUL");
    if (g == QLatin1String("E"))
        return QStringLiteral("CLASSIFICAÇÃO:  VERDE");
    if (g == QLatin1String("A"))
        return QStringLiteral("CLASSIFICAÇÃO:  AMARELO");
    if (g == QLatin1String("L"))
        return QStringLiteral("CLASSIFICAÇÃO:  LARANJA");
    if (g == QLatin1String("O"))
        return QStringLiteral("CLASSIFICAÇÃO: VERMELHO");
    return QStringLiteral("CLASSIFICACAO");
}

// The take-home title is decided first and hides both the council and the complication suffix.
// Otherwise the council picks the wording, with medical as the fallback: "CRO" with intercorrencia
// set gives "Prescrição Odontologica (Intercorrência)".
QString tituloDaPrescricao(const QString& conselho, bool intercorrencia, bool paraCasa)
{
    if (paraCasa)
        return QStringLiteral("PRESCRIÇÃO PARA SER ADMINISTRADA EM CASA");
    const QString c = conselho.trimmed().toUpper();
    QString t = c == QLatin1String("CRO")   ? QStringLiteral("Prescrição Odontologica")
                : c == QLatin1String("CRN") ? QStringLiteral("Prescrição de Nutrição")
                                            : QStringLiteral("Prescrição Médica");
    if (intercorrencia)
        t += QStringLiteral(" (Intercorrência)");
    return t;
}

}  // namespace WS_UNIDADE
}  // namespace

// Runs in a fixed order: reset the run state, read the header row, fill the captions, settle the
// schedule, then compose the rows. The rows use the schedule's start hour and layout and the
// patient and attendance keys, so ComporItens cannot move up; the legend and justification lists
// are assigned last because composing the rows fills them.
void TFicha_Prescricao::InicioImpressao()
{
    namespace d = WS_UNIDADE;
    using report::px;
    // The caption must be read before the composed title replaces it further down: it is the only
    // sign that the caller wants the reduced form, and Restaura needs it afterwards.
    tituloDoChamador_ = w_Titulo->caption;
    const bool reduzida = tituloDoChamador_ == QStringLiteral("Prescrição Médica Parcial");
    // Rows, position and numbering start from zero on each run; otherwise a second print would
    // repeat the rows of the first and carry on its item numbers.
    itens_.clear();
    atual_ = 0;
    contador_ = 0;
    justificativas_.clear();
    // Stays off unless ComporMedicacoes meets a suspended medication that calls for a
    // justification.
    BandaJustificativa->enabled = false;
    sinaisVitais_ = false;

    // Closing first makes the query run again, with the key that SelecionaPrescricao bound,
    // instead of reusing rows from an earlier open.
    NotaMed->close();
    NotaMed->open();
    // With no header row the map is empty, so the keys below become 0 and the texts blank. The
    // heading is still filled, but the body is skipped.
    const QVariantMap nm = NotaMed->isEmpty() ? QVariantMap() : d::linhasDoConjunto(*NotaMed).value(0);
    const int prescricao = nm.value(QStringLiteral("A_NOTAMED")).toInt();
    codigocps_ = nm.value(QStringLiteral("CODIGOCPS")).toInt();
    codigopac_ = nm.value(QStringLiteral("CODIGOPAC")).toInt();
    tipoAtendimento_ = nm.value(QStringLiteral("CODIGOPLA")).toInt();
    datahora_ = nm.value(QStringLiteral("DATAHORA")).toDateTime();
    cpfMedico_ = d::txt(nm, "A_CPF");
    const bool paraCasa = d::simFicha(d::txt(nm, "PARACASA"));

    // The patient, the plan and the attendance are read by key: the shared ones stay put.
    const QVariantMap pac = agenda::Linha(dados_, QStringLiteral("SELECT MAE, APELIDO FROM PACIENTE WHERE CODIGOPAC = :C"),
                                                  {{QStringLiteral("C"), codigopac_}});
    const QVariantMap conv = agenda::Linha(
        dados_, QStringLiteral("SELECT A_NOME, EMPRESA, FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :C"),
        {{QStringLiteral("C"), nm.value(QStringLiteral("CONVENIO"))}});
    const QVariantMap cps = agenda::Linha(
        dados_,
        QStringLiteral("SELECT A_CID, ATENDIMENTO, EXAME, TA2, PA, FC, FR, SPO2, PESO, HGT, GRAVIDADE FROM CPS1 "
                       "WHERE CODIGOCPS = :C"),
        {{QStringLiteral("C"), codigocps_}});

    // The plan's company heads the sheet, or the user's report company (put back after the run).
    if (!dados_.Empresas->active())
        dados_.Empresas->open();
    // A plan without a company leaves the cursor of Empresas where it was, so the company already
    // current heads the sheet.
    const QString empresaPlano = d::txt(conv, "EMPRESA").trimmed();
    if (!empresaPlano.isEmpty())
        dados_.Empresas->locate(QStringLiteral("CODIGO"), empresaPlano.toInt());
    bool ok = false;
    // The user's parameter is applied after the plan's company and so wins over it, but only for a
    // number above 1: "3" switches to company 3, while "1", an empty value or plain text keeps the
    // choice made above.
    const int empresaRel = BuscaParametroUsuario(QStringLiteral("CodEmpresaRel")).trimmed().toInt(&ok);
    if (ok && empresaRel > 1)
        dados_.MudaEmpresa(empresaRel);
    db::DataSet& emp = *dados_.Empresas;
    // Must be used only after both company choices, since it reads the current row. A column
    // missing from the table gives an empty caption.
    const auto empCampo = [&emp](const char* nome) {
        db::Field* f = emp.findField(QString::fromLatin1(nome));
        return f ? f->asString() : QString();
    };
    Empresa->caption = empCampo("RAZAOSOCIAL");
    Endereco->caption = empCampo("ENDERECO");
    Cidade->caption = empCampo("CIDADE");
    Cnpj->caption = empCampo("CNPJ");
    Telefone->caption = empCampo("TELEFONE");
    Email->caption = empCampo("EMAIL");
    // Cleared first so that a company without a logo does not show the one left by an earlier run.
    Logo->clear();
    if (db::Field* f = emp.findField(QStringLiteral("LOGO")); f && !f->isNull())
        Logo->loadFromData(f->asBytes());

    // Heading: numbers and bar codes, validity, admission, title.
    const QString atd = codigocps_ ? QString::number(codigocps_) : QString();
    const QString num = prescricao ? QString::number(prescricao) : QString();
    BarrasAtendimento->text = atd;
    NumeroAtendimento->caption = atd;
    BarrasPrescricao->text = num;
    NumeroPrescricao->caption = num;
    BarrasAtendimento->enabled = !atd.isEmpty();
    BarrasPrescricao->enabled = !num.isEmpty();
    // Take-home sheets show neither validity nor admission; the others show validity only from
    // attendance type 3 upwards. The date itself is filled either way and is blank when invalid.
    const bool mostraValidade = !paraCasa && tipoAtendimento_ >= 3;
    LabelValidade->enabled = Validade->enabled = mostraValidade;
    const QDateTime validade = nm.value(QStringLiteral("DATAHORAVALIDADE")).toDateTime();
    Validade->caption = validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
    LabelAdmissao->enabled = Admissao->enabled = !paraCasa;
    const QDate admissao = nm.value(QStringLiteral("A_DATAFAT")).toDate();
    Admissao->caption = admissao.isValid() ? admissao.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // Read by key because the header query does not bring TIPOCONSELHO, which chooses the title.
    // The same row later supplies the stamp.
    const QVariantMap medico = agenda::Linha(
        dados_, QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB, TIPOCONSELHO FROM MEDICOS WHERE A_MEDICOS = :M"),
        {{QStringLiteral("M"), nm.value(QStringLiteral("A_MEDICOS"))}});
    w_Titulo->caption = d::tituloDaPrescricao(d::txt(medico, "TIPOCONSELHO"), d::simFicha(d::txt(nm, "INTERCORRENCIA")),
                                              paraCasa);

    // Patient block.
    CaixaPrescricao->caption = num;
    Prontuario->caption = codigopac_ ? QString::number(codigopac_) : QString();
    Cabecalho[QStringLiteral("A_NOME")]->caption = d::txt(nm, "A_NOME");
    Cabecalho[QStringLiteral("MAE")]->caption = d::txt(pac, "MAE");
    const QString social = d::txt(pac, "APELIDO").trimmed();
    // Label and value are switched together, so a patient without a social name leaves no orphan
    // label on the sheet.
    LabelNomeSocial->enabled = NomeSocial->enabled = !social.isEmpty();
    NomeSocial->caption = social;
    Cabecalho[QStringLiteral("DATAHORA")]->caption =
        datahora_.isValid() ? datahora_.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
    Cabecalho[QStringLiteral("CONVENIO")]->caption = d::txt(conv, "A_NOME");
    Cabecalho[QStringLiteral("A_CID")]->caption = d::txt(cps, "A_CID");
    const QDate nasc = nm.value(QStringLiteral("NASC")).toDate();
    // The age is asked for against the admission date, not today's, so it does not depend on the
    // day of printing.
    Nascimento->caption = nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ") +
                                               IdadeAbreviada(admissao, nasc)
                                         : QString();
    // The bed in effect at the prescription's minute (to its last second).
    LeitoAla->caption = QStringLiteral("Leito de Observação");
    if (codigocps_ && datahora_.isValid()) {
        // DATAHORA is stretched to the end of its minute so that a bed taken within that minute
        // still counts: 14:37:10 is looked up as 14:37:59.999.
        const QDateTime minuto(datahora_.date(), QTime(datahora_.time().hour(), datahora_.time().minute(), 59, 999));
        const LeitoMomento l = LeitoNoMomento(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura, codigocps_, minuto);
        if (l.encontrado)
            LeitoAla->caption = l.nomeAla.trimmed() + QLatin1Char(',') + l.nomeLeito.trimmed();
    }

    // Complaint, physical exam and vital signs: outpatient or emergency SUS attendances with
    // one prescription, when the company asks for them.
    if ((tipoAtendimento_ == 1 || tipoAtendimento_ == 2) && d::txt(conv, "FROMCONVENIO").trimmed() == QLatin1String("10") &&
        d::simFicha(agenda::Parametro(QStringLiteral("SinaisVitaisPrescricao")))) {
        // The count includes the prescription being printed, so 1 means it is the only one. Once a
        // second exists the flag stays false, even when the first is printed again. The query runs
        // only after the type, plan and parameter tests have passed.
        const int prescricoes = db::scalar(*dados_.conexoes().Fatura,
                                           QStringLiteral("SELECT COUNT(*) FROM NOTAMED WHERE CODIGOCPS = :C"),
                                           {{QStringLiteral("C"), codigocps_}}, dados_.conexoes().TransFatura)
                                    .toInt();
        sinaisVitais_ = prescricoes <= 1;
    }
    Queixa->setContent(cps.value(QStringLiteral("ATENDIMENTO")).toByteArray());
    ExameFisico->setContent(cps.value(QStringLiteral("EXAME")).toByteArray());
    SinaisVitais->caption = QStringLiteral("Temp. ") + d::txt(cps, "TA2") + QStringLiteral("   PA: ") + d::txt(cps, "PA") +
                            QStringLiteral("   FC: ") + d::txt(cps, "FC") + QStringLiteral("   FR: ") + d::txt(cps, "FR") +
                            QStringLiteral("   SP02: ") + d::txt(cps, "SPO2") + QStringLiteral("   Peso: ") +
                            d::txt(cps, "PESO") + QStringLiteral("   HGT: ") + d::txt(cps, "HGT");
    Classificacao->caption = d::classificacaoDeRisco(d::txt(cps, "GRAVIDADE"));

    // Schedule: start hour, layout, header hours.
    horainicioprescricao = InicioAprazamento(nm.value(QStringLiteral("HORAINICIO")), agenda::Parametro(QStringLiteral("inicioprescricao")),
                                             IniConfig ? IniConfig->readString(QStringLiteral("prescricao"),
                                                                               QStringLiteral("inicio"), QStringLiteral("10"))
                                                       : QStringLiteral("10"));
    // horainicioprescricao and layout_ must both be set before ComporItens, because
    // PreencheCelulas places each row's cells with them. The header hours come from the same pair,
    // which keeps columns and cells in step.
    layout_ = LayoutDoAprazamento(agenda::Parametro(QStringLiteral("intervaloprescricao")), d::txt(nm, "NUTRICAO"));
    const QStringList horas = HorasAprazamento(horainicioprescricao, layout_);
    // There are always twelve headers; value(j) gives an empty caption when the layout has fewer
    // hours, where plain indexing would run past the list.
    for (int j = 0; j < 12; ++j)
        Horas[j]->caption = horas.value(j);

    // Only an explicit "N" hides the group titles; a blank or null value leaves them on.
    titulosVisiveis_ = d::txt(nm, "TITULOPRESC").trimmed() != QLatin1String("N");

    // Summary: heights, stamp.
    const bool digital = d::simFicha(agenda::Parametro(QStringLiteral("PrescricaoDigital")));
    // The digital form has a taller summary, so the stamp line, name, council labels and nursing
    // list move with it. These offsets belong together: changing one branch alone makes the labels
    // overlap or leave the band.
    BandaSumario->height = digital ? px(100) : px(75);
    LinhaCarimbo->geometry.moveTop(digital ? px(82) : px(54));
    NomeMedico->geometry.moveTop(digital ? px(86) : px(56));
    for (report::Label* l : {CRM, BarraCRM, UFCRM})
        l->geometry.moveTop(digital ? px(102) - 4 : px(70));
    ListaEnfermagem->geometry.setHeight(digital ? px(99) : px(70));
    // The doctor's stamp goes with the whole prescription (0) or its first part (1). For part 2
    // and later the texts are emptied and the line is switched off.
    const bool carimbo = parcela == 0 || parcela == 1;
    NomeMedico->caption = carimbo ? d::txt(medico, "A_NOME") : QString();
    CRM->caption = carimbo ? d::txt(medico, "A_CREMEB") : QString();
    UFCRM->caption = carimbo ? d::txt(medico, "UFCREMEB") : QString();
    BarraCRM->caption = carimbo ? QStringLiteral("/") : QString();
    LinhaCarimbo->enabled = carimbo;
    // This user setting hides the four labels whatever the part, but not LinhaCarimbo, which
    // follows carimbo alone.
    const bool semCarimbo = d::simFicha(BuscaParametroUsuario(QStringLiteral("PrescricaoSemCarimbo")));
    for (report::Label* l : {NomeMedico, CRM, BarraCRM, UFCRM})
        l->enabled = !semCarimbo;

    // Footer.
    const bool semDataHora = d::simFicha(agenda::Parametro(QStringLiteral("InstRodapeSemDataHora")));
    for (report::Label* l : {LabelDataImpressao, LabelHoraImpressao})
        l->enabled = !semDataHora;
    DataImpressao->enabled = HoraImpressao->enabled = !semDataHora;
    PrescricaoRodape->caption = num;
    const QString usuarioLogado = dados_.Vendedor->active() ? dados_.Vendedor->field(QStringLiteral("A_NOME")).asString()
                                                            : QString();
    Impresso->caption = usuarioLogado;
    const QVariant user1 = nm.value(QStringLiteral("USER1")), user2 = nm.value(QStringLiteral("USER2"));
    // The second user is taken as the editor when it is filled, not zero and different from the
    // first: USER1 5 with USER2 8 gives 8, while USER2 null or 0 gives 5.
    const QVariant editor = (!user2.isNull() && user2.toInt() != 0 && user2.toInt() != user1.toInt()) ? user2 : user1;
    QVariant nomeEditor;
    if (!editor.isNull() && dados_.Vendedor->active())
        nomeEditor = dados_.Vendedor->lookup(QStringLiteral("CODIGO"), editor.toInt(), QStringLiteral("A_NOME"));
    // Falls back to the logged-in user when the prescription has no editor or the code is not
    // found in Vendedor.
    Digitador->caption = nomeEditor.isNull() ? usuarioLogado : nomeEditor.toString();

    // The body.
    if (!nm.isEmpty()) {
        const QByteArray evolucao = nm.value(QStringLiteral("EVOLUCAO")).toByteArray();
        Observacao->setContent(evolucao);
        // The content is set in any case, but the row is added only when there is visible text.
        // The rest and isolation row that follows is added even if both captions are blank.
        if (!d::textoPlanoFicha(evolucao).isEmpty())
            itens_.push_back({ItemFichaPrescricao::Observacao});
        Repouso->caption = d::txt(nm, "REPOUSO");
        Isolamento->caption = d::txt(nm, "ISOLAMENTO");
        itens_.push_back({ItemFichaPrescricao::Repouso});
        ComporItens(prescricao, reduzida);
    }
    // Must come after ComporItens: EntraNaLegenda and ComporMedicacoes fill these two lists while
    // the rows are composed.
    ListaEnfermagem->lines = legenda_;
    QRJustificativa->lines = justificativas_;
}

// Appends the groups in printing order, so the order of the calls here is the order on paper. The
// reduced form keeps only the medication rows. contador_ runs on across groups: two diet rows take
// 1 and 2, and the next group starts at 3.
void TFicha_Prescricao::ComporItens(int prescricao, bool reduzida)
{
    namespace d = WS_UNIDADE;
    // Closes before binding so that each run reads afresh with this prescription's key.
    const auto abre = [prescricao](db::DataSet& ds) {
        ds.close();
        ds.param(QStringLiteral("A_NOTAMED")).setValue(prescricao);
        ds.open();
    };
    const auto titulo = [this](int grupo) { TituloDoGrupo(grupo); };
    // A group of one row text per stored row, its "Obs" from `colunaObs`, its schedule cells.
    const auto grupoDeLinhas = [&](int grupo, const QList<QVariantMap>& linhas, const char* colunaObs) {
        // Returning before the title keeps an empty group from printing a heading with nothing
        // under it.
        if (linhas.isEmpty())
            return;
        titulo(grupo);
        for (const QVariantMap& l : linhas) {
            ItemFichaPrescricao it;
            it.grupo = grupo;
            it.texto = TextoItemPrescricao(grupo, ++contador_, l);
            it.obs = d::txt(l, colunaObs);
            // Suspension is read only for the groups in this numeric range; for the diet, the
            // exams and the others it stays false. The group constants are compared as numbers, so
            // renumbering them changes which rows can show as suspended.
            it.suspenso = grupo >= GrupoMonitorizacao && grupo <= GrupoFisioterapia && d::simFicha(d::txt(l, "SUSPENSO"));
            PreencheCelulas(it, l);
            itens_.push_back(it);
        }
    };
    const struct {
        int grupo;
        db::DataSet* ds;
    } simples[] = {{GrupoDieta, NotaMedDieta.get()},   {GrupoMonitorizacao, NotaMed5.get()},
                   {GrupoControles, NotaMed4.get()},   {GrupoOxigenio, NotaMed9.get()},
                   {GrupoNebulizacao, NotaMed10.get()}, {GrupoVentilacao, NotaMed8.get()},
                   {GrupoFisioterapia, NotaMed6.get()}};
    // Opens and composes the table's groups whose number lies between the two bounds, in the order
    // of the table and not of the numbers.
    const auto gruposSimples = [&](int de, int ate) {
        for (const auto& g : simples) {
            if (g.grupo < de || g.grupo > ate)
                continue;
            abre(*g.ds);
            grupoDeLinhas(g.grupo, d::linhasDoConjunto(*g.ds), "OBS1");
        }
    };

    if (!reduzida) {
        gruposSimples(GrupoDieta, GrupoFisioterapia);
        abre(*NotaMed12);
        ComporSolucoes(d::linhasDoConjunto(*NotaMed12));
    }
    // The medication rows: every part, the caller's part, or the reduced partial form's.
    const QString selecaoAntes = NotaMed2->sql().line(1);
    if (reduzida && !selecaoAntes.contains(QStringLiteral(":PARCELA")))
        NotaMed2->sql().setLine(1, QStringLiteral("WHERE N.A_NOTAMED = :A_NOTAMED AND N.PARCELA = :PARCELA"));
    NotaMed2->close();
    NotaMed2->param(QStringLiteral("A_NOTAMED")).setValue(prescricao);
    // :PARCELA exists only in the filtered form of the SQL, so it is bound only when the text
    // contains it.
    if (NotaMed2->sql().text().contains(QStringLiteral(":PARCELA")))
        NotaMed2->param(QStringLiteral("PARCELA")).setValue(parcela);
    NotaMed2->open();
    ComporMedicacoes(d::linhasDoConjunto(*NotaMed2));
    // Puts back the caller's selection after the reduced form; left in place, the part filter
    // would also cut the medication rows of a later full print. The rows were already copied, so
    // closing here loses nothing.
    if (NotaMed2->sql().line(1) != selecaoAntes) {
        NotaMed2->close();
        NotaMed2->sql().setLine(1, selecaoAntes);
    }
    if (reduzida)
        return;

    abre(*NotaMed13);
    grupoDeLinhas(GrupoOutros, d::linhasDoConjunto(*NotaMed13), "OBS1");

    // The parameter turns the exams off only with "N"; when it is unset they print, unless
    // DesativaExames was called.
    if (!exameDesativado_ && agenda::Parametro(QStringLiteral("imprimeexameprescricao")).trimmed() != QLatin1String("N")) {
        abre(*NotaMed3);
        grupoDeLinhas(GrupoExames, d::linhasDoConjunto(*NotaMed3), "OBS");
    }
    if (agenda::Parametro(QStringLiteral("AjustePrescricao")).trimmed() != QLatin1String("ZAFT")) {
        abre(*ExamesCPS6);
        if (const QList<QVariantMap> pedidos = d::linhasDoConjunto(*ExamesCPS6); !pedidos.isEmpty()) {
            // Here exameDesativado_ withholds only the heading; the requested exams themselves are
            // still listed. They carry no schedule cells, unlike the rows of the other groups.
            if (!exameDesativado_)
                titulo(GrupoExames);
            for (const QVariantMap& l : pedidos) {
                ItemFichaPrescricao it;
                it.tipo = ItemFichaPrescricao::PedidoExame;
                it.grupo = GrupoExames;
                it.texto = TextoPedidoExamePrescricao(++contador_, d::txt(l, "CODIGOAMB"), d::txt(l, "PROCEDIMENTO"));
                itens_.push_back(it);
            }
        }
    }
}

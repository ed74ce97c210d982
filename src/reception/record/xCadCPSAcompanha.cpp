// Following the attendance Dados.CPS1 stands on: the refresh of every move and field
// change, the state of the dataset, the page change and the reopening of the selected page.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "data/xAcessos.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "platform/ui/Background.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabBarBelow.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

// A column the dataset does not have gives an empty text, so the rules can compare values without
// first asking whether the column exists.
QString texto(db::DataSet& ds, const char* coluna)
{
    db::Field* f = ds.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

// An open dataset may still have no row, so both tests are needed before a field is read.
bool ativo(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

// The ward list stands on the attendance's ward, so that the bed list (its detail) holds the
// attendance's bed and the bed box shows it, whichever ward comes first by name.
void alaDoAtendimento(db::DataSet& alas, db::DataSet& cps)
{
    if (!ativo(alas) || !ativo(cps))
        return;
    // The cursor moves only if the attendance has a ward and the list stands on another one.
    // Without this test each refresh would move the ward list, and the beds with it, for nothing.
    const QVariant ala = cps.field(QStringLiteral("A_ALA")).value();
    if (!ala.isNull() && alas.field(QStringLiteral("A_ALA")).value() != ala)
        alas.locate(QStringLiteral("A_ALA"), ala);
}

}  // namespace

// ---------------------------------------------------------------- what the rules test

int TCad_CPS::tipoAtendimento() const
{
    // Gives 0 when there is no attendance. Rules written as "not 4" or "not 1" hold for 0 as well,
    // so a caller that must exclude the empty case has to test for it.
    db::DataSet& cps = *Dados->CPS1;
    return ativo(cps) ? cps.field(QStringLiteral("CODIGOPLA")).asInteger() : 0;
}

QString TCad_CPS::tipoInternamento() const
{
    // The empty text given for no attendance sorts before "1", so the callers treat it like kind
    // 0, as no internment.
    db::DataSet& cps = *Dados->CPS1;
    return ativo(cps) ? cps.field(QStringLiteral("TIPOATEND1")).asString() : QString();
}

int TCad_CPS::tipoConvenio() const
{
    // The kind of the attendance's own plan, wherever the plan list stands.
    db::DataSet& conv = *Dados->Convenio;
    db::DataSet& cps = *Dados->CPS1;
    if (!ativo(conv) || !ativo(cps))
        return 0;
    // lookup reads the column from the matching row without moving the plan list, so this can be
    // asked in the middle of a refresh. It gives 0 when either dataset has no row.
    return conv.lookup(QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value(), QStringLiteral("FROMCONVENIO"))
        .toInt();
}

bool TCad_CPS::planoSUS() const
{
    return tipoConvenio() == 10;
}

// Types 3, 7 and 9 qualify with any plan, type 4 only with a SUS plan. Type 4 with plan kind 13,
// for example, gives false.
bool TCad_CPS::condicaoAIH() const
{
    const int c = tipoAtendimento();
    return c == 3 || c == 7 || c == 9 || (c == 4 && planoSUS());
}

void TCad_CPS::mostraPagina(QWidget* pagina, bool visivel)
{
    // A tab widget keeps its pages inside an inner stacked widget, so the tab widget is the page's
    // grandparent, not its parent. A widget that is not a page of a tab widget is ignored without
    // an error.
    auto* abas = qobject_cast<QTabWidget*>(pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr);
    if (!abas)
        return;
    const int i = abas->indexOf(pagina);
    // Nothing is touched when the tab is already in the wanted state. The refreshes call this many
    // times for each move, and the tab bar has to be laid out again only after a real change.
    if (i >= 0 && abas->isTabVisible(i) != visivel) {
        abas->setTabVisible(i, visivel);
        ui::refreshTabBarBelow(abas);
    }
}

// Tells whether the page's tab is offered, not whether the page is the current one. It gives false
// for a widget outside a tab widget.
bool TCad_CPS::paginaVisivel(QWidget* pagina) const
{
    auto* abas = qobject_cast<QTabWidget*>(pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr);
    const int i = abas ? abas->indexOf(pagina) : -1;
    return i >= 0 && abas->isTabVisible(i);
}

// Selects by the code in the entry's text instead of by position, since the lists have gaps and
// optional entries. A code the list does not hold clears the selection, so the box does not go on
// showing the previous attendance's entry.
void TCad_CPS::mostraCodigoLista(QComboBox* lista, const QString& valor)
{
    const QString codigo = valor.trimmed();
    int achado = -1;
    // An empty code keeps the loop from running at all, which leaves -1. If two entries had the
    // same code, the first would win.
    for (int i = 0; i < lista->count() && !codigo.isEmpty(); ++i)
        if (CodigoDaLista(lista->itemText(i)) == codigo) {
            achado = i;
            break;
        }
    lista->setCurrentIndex(achado);
}

void TCad_CPS::pintaCabecalho(const QColor& cor)
{
    for (QWidget* w : {PanelTop, priv->PanelTotais})
        ui::paintBackground(w, cor);
}

// ---------------------------------------------------------------- data change

void TCad_CPS::rotulosDaGuia()
{
    TDados& d = *Dados;
    const int c = tipoAtendimento();
    const int k = tipoConvenio();
    // Set back to the usual caption first; only plan kind 10 changes it below.
    priv->Label83->setText(QStringLiteral("Protocolo"));
    const QList<QWidget*> auditoriaTecnica{priv->x_Rat, priv->w_Rat, priv->x_Rat1, priv->w_Rat1, priv->w_DataRat, priv->x_DataRat};
    if (k == 99)
        priv->Label7->setText(QStringLiteral("ASO"));
    if (k == 13 || k == 10) {
        if (k == 13) {
            priv->Label7->setText(QStringLiteral("NF"));
            priv->Label84->show();
        } else {
            priv->Label83->setText(QStringLiteral("SisReg"));
            priv->Label84->hide();
        }
        for (QWidget* w : auditoriaTecnica)
            w->hide();
        priv->SpeedButton13->show();
        priv->SpeedButtonGuia->hide();
    } else {
        // Kind 99 also comes through this branch, and its caption ASO was set above, so it must
        // not be overwritten here.
        if (k != 99)
            priv->Label7->setText(QStringLiteral("Guia"));
        for (QWidget* w : auditoriaTecnica)
            w->hide();
        // The value 1 in MOSTRAGUIA hides the guide button, against what the column's name
        // suggests. A missing column reads as empty and therefore leaves it shown.
        const bool guia = texto(*d.Convenio, "MOSTRAGUIA") != QLatin1String("1") &&
                          texto(*d.Empresas, "TIPOEMPRESA") != QLatin1String("3");
        priv->SpeedButton13->setVisible(guia);
        // The second button needs everything the first one does and an attendance of type 3 or 9
        // besides.
        priv->SpeedButtonGuia->setVisible(guia && (c == 3 || c == 9));
    }
}

// Refreshes the whole record in a fixed order. Later steps correct what earlier ones set, for
// instance the SUS plan hiding boxes that the exit step has just shown, so the calls cannot be
// exchanged freely. The changed field plays no part: each change runs the full refresh.
void TCad_CPS::DataSourceDataChange(db::Field* campo)
{
    (void)campo;
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    // The refresh itself moves datasets and touches fields, which can report a change again. The
    // flag makes such nested calls return at once instead of looping.
    if (priv->lendoDados_ || !ativo(cps))
        return;
    priv->lendoDados_ = true;
    // The destructor clears the flag on each way out, exceptions included. Were it left set, the
    // record would stop following its attendance.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{priv->lendoDados_};

    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    // Compares with the code stored at the end of the last full refresh. Steps that cost a query
    // or a question to the user run only when it differs, not at each keystroke.
    const bool outroAtendimento = codigocps != priv->atendimentoMostrado_;
    // Comes before the steps below because several of them read the plan's current row directly,
    // such as the schema version and the guide flag.
    if (ativo(*d.Convenio) && d.Convenio->field(QStringLiteral("CONVENIO")).value() != cps.field(QStringLiteral("CONVENIO")).value())
        d.Convenio->locate(QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value());
    const int c = tipoAtendimento();
    const int k = tipoConvenio();
    const bool sus = k == 10;
    const bool navegando = cps.state() == db::State::Browse;
    const bool internacao = c == 3 || c == 7 || c == 9;

    mostraCabecalhoDoAtendimento(c, k, navegando);
    // The TISS schema version of the plan decides which exit boxes, accident entries and table
    // rows apply. It is empty when the plan has none.
    const QString versao = texto(*d.Convenio, "VERSAO_SCHEMA").trimmed();
    ajustaSaidaAoTipo(c, sus, navegando, versao);
    ajustaPaginasDoInternamento(c, sus);
    mostraListasDoAtendimento(c, versao);
    if (outroAtendimento)
        reabreTiposTiss(versao);
    ajustaCamposAoConvenio(c, k, sus);
    // Only for installations that export to the finance system, and only for attendances with
    // something in PRINCIPAL; otherwise the second database is left alone.
    if (d.xExportarFinanceiro == QLatin1String("S") && !texto(cps, "PRINCIPAL").trimmed().isEmpty())
        leFinanceiro();
    mostraPaginasDaInternacao(internacao);
    mostraSituacaoDoAtendimento(c);
    // 25. Asked when another attendance comes to the screen, never while the user types.
    if (outroAtendimento && navegando && c == 3 && priv->xReCalcContaInt == QLatin1String("S"))
        perguntaRecalculo();
    mostraPacienteDoAtendimento(internacao, sus);
    // Written last, so if a step above fails with an exception the next call still treats this
    // attendance as a new one and repeats the steps reserved for that.
    priv->atendimentoMostrado_ = codigocps;
    MostraAtendimentoNaJanela();
}

// The header in the colours and labels of the attendance's kind and plan, its invoice,
// room and booking marks, and the pages its kind shows.
void TCad_CPS::mostraCabecalhoDoAtendimento(int c, int k, bool navegando)
{
    db::DataSet& cps = *Dados->CPS1;
    const bool sus = k == 10;
    const bool internacao = c == 3 || c == 7 || c == 9;
    // Hidden for every type first; ajustaSaidaAoTipo shows it again for type 7 while browsing.
    PanelFILTROAIH->hide();
    // Type 1 gets dark blue and type 2 red. Every other type, 0 included, gets dark green.
    pintaCabecalho(c == 1 ? QColor(Qt::darkBlue) : c == 2 ? QColor(164, 0, 0) : QColor(Qt::darkGreen));
    rotulosDaGuia();
    RotuloColunaGuia();
    SpeedButton7->setVisible(sus);
    KFichadeObito1->setEnabled(texto(cps, "MOTIVO") == QLatin1String("2"));
    // Type 4 hides the ward page in any case. Types 3, 7 and 9 show it, and the remaining types do
    // so only if the parameter allows an emergency bed.
    mostraPagina(TelaInternamento, c != 4 && (internacao || priv->xLeitoEmergencia == QLatin1String("S")));
    const int fatura = cps.field(QStringLiteral("FATURA")).asInteger();
    // Invoice 0 means not invoiced yet, and then neither the mark nor the number shows. Invoice
    // 1234 reads "Fat: 1234".
    priv->ImagemEnviado->setVisible(fatura != 0);
    priv->w_NumFatura->setVisible(fatura != 0);
    priv->w_NumFatura->setText(QStringLiteral("Fat: ") + QString::number(fatura));
    const QString consultorio = texto(cps, "CONSULTORIO");
    priv->w_Consultorio->setText(consultorio.isEmpty() ? QString() : QStringLiteral("Consultório: ") + consultorio);
    mostraPagina(tsAIH, condicaoAIH());
    const bool marcacao = !cps.field(QStringLiteral("MARCACAO")).isNull();
    priv->SpeedButton18->setVisible(marcacao && navegando);
    priv->Label36->setVisible(marcacao && cps.state() != db::State::Insert);
    w_Recibo->setVisible(k == 13 || c == 3 || c == 9 || ProducaoPorUnidadeAtiva);
    // The box follows the receipt button. Asking isVisibleTo gives the button's own setting even
    // when the form or the page around it is not on screen.
    priv->CheckBox11->setVisible(w_Recibo->isVisibleTo(this));
    mostraPagina(priv->Tela1, c == 1 || c == 2 || c == 7);
}

// The exit's boxes and lists by the attendance's kind: the SUS stay's, the inpatient's or
// the outpatient's.
void TCad_CPS::ajustaSaidaAoTipo(int c, bool sus, bool navegando, const QString& versao)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    // An attendance with a reason for leaving gets its exit list converted as well; without one
    // that step is skipped.
    const bool comMotivo = !texto(cps, "MOTIVO").trimmed().isEmpty();
    // Plans on one of these schema versions do not show the GrupoAns box.
    const QStringList semAns{"3.05.00", "3.04.00", "3.03.03", "3.03.02"};
    if (c == 7) {
        if (navegando) {
            PanelFILTROAIH->show();
            // Items are launched only when the attendance is not being edited, its item dataset is
            // open and an exit date is recorded, that is, once the stay has ended.
            if (d.CPS2->active() && !cps.field(QStringLiteral("DATASAIDA")).isNull())
                lancaItensSUS();
        }
        priv->DBEdit3->hide();
        priv->Label16->hide();
        BitBtn3->show();
        priv->GrupoIntOutros->show();
        priv->GrupoAns->hide();
        // The same box serves two lists: the clinics, stored by INDICE, or the TISS exit types,
        // stored by CODIGO. The list has to match the caption and the codes of the branch.
        priv->w_TipoSaida->setList(d.xClinicas, QStringLiteral("INDICE"), QStringLiteral("NOME"));
        if (comMotivo) {
            Convmotivoaltatiss();
            priv->Label76->setText(QStringLiteral("Destino"));
            if (!d.Clinicas->active())
                d.Clinicas->open();
        }
    } else if (c == 3 || c == 9 || (c == 4 && sus)) {
        priv->DBEdit3->hide();
        priv->Label16->hide();
        BitBtn3->hide();
        priv->GrupoAns->setVisible(!semAns.contains(versao));
        d.Clinicas->close();
        priv->w_TipoSaida->setList(priv->xTissTipoSaida, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
        priv->Label79->hide();
        priv->DBEdit21->hide();
        priv->GrupoIntOutros->show();
        mostraPagina(priv->Acompanhante, true);
        if (comMotivo)
            Convmotivoaltatiss();
    } else {
        priv->DBEdit3->show();
        priv->Label16->show();
        BitBtn3->show();
        priv->GrupoAns->setVisible(!semAns.contains(versao));
        d.Clinicas->close();
        priv->GrupoIntOutros->hide();
        priv->Label79->show();
        priv->DBEdit21->show();
        mostraPagina(priv->TabSheet7, true);
        // On a SUS plan the destination is a clinic, so the clinics closed a few lines above are
        // opened again before the box is given their list.
        if (sus) {
            d.Clinicas->open();
            priv->w_TipoSaida->setList(d.xClinicas, QStringLiteral("INDICE"), QStringLiteral("NOME"));
            priv->Label76->setText(QStringLiteral("Destino"));
        } else {
            priv->Label76->setText(QStringLiteral("Saida Consulta"));
            priv->w_TipoSaida->setList(priv->xTissTipoSaida, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
        }
        if (comMotivo)
            Convmotivoaltatiss();
    }
}

// The internment pages and their ward and bed lists by the kind of internment.
void TCad_CPS::ajustaPaginasDoInternamento(int c, bool sus)
{
    db::DataSet& cps = *Dados->CPS1;
    const QString t = tipoInternamento();
    if (t < QLatin1String("1")) {
        // Does something only if one of the pages is still visible from the attendance before, so
        // moving between attendances without internment costs nothing. Type 9 is exempt and keeps
        // its pages even with no internment kind.
        if ((paginaVisivel(Tela3) || paginaVisivel(TelaInternamento)) && c != 9) {
            mostraPagina(Tela3, false);
            mostraPagina(TelaInternamento, priv->xLeitoEmergencia == QLatin1String("S"));
            mostraPagina(tsAIH, condicaoAIH());
            fechaInternamento();
        }
    } else {
        mostraPagina(TelaInternamento, c != 4);
        mostraPagina(tsAIH, condicaoAIH());
        // Wards before beds: the bed query takes its A_ALA from the ward row. The ward list is
        // therefore opened and placed on the attendance's ward before the beds are opened.
        if (!priv->Alas->active())
            priv->Alas->open();
        alaDoAtendimento(*priv->Alas, cps);
        if (!priv->Leitos->active())
            priv->Leitos->open();
        if (PodeLancarContaInternamento && (c == 3 || c == 9) && !sus) {
            // An attendance still being inserted has no stored account to show, so the page stays
            // hidden until it is saved.
            if (cps.state() == db::State::Insert) {
                mostraPagina(Tela3, false);
            } else {
                mostraPagina(Tela3, true);
                abreInternamento();
            }
        } else if (sus) {
            mostraPagina(Tela3, false);
        }
    }
}

// The lists and boxes of the header that show the attendance's codes.
void TCad_CPS::mostraListasDoAtendimento(int c, const QString& versao)
{
    db::DataSet& cps = *Dados->CPS1;
    const QString acomodacao = texto(cps, "A_TIPO").trimmed();
    // Goes by position in the list filled by preencheAcomodacoes. An unknown or empty code clears
    // the selection.
    priv->w_TipodeGuia->setCurrentIndex(acomodacao == QLatin1String("1") ? 0 : acomodacao == QLatin1String("2") ? 1
                                                                  : acomodacao == QLatin1String("3") ? 2 : -1);
    tipoPlanserv();
    priv->GrupoGravidade->setVisible(c == 2);
    const bool desistencia = texto(cps, "STATUS") == QLatin1String("9");
    priv->w_Ds1->setVisible(desistencia);
    priv->w_DS2->setVisible(desistencia);
    QStringList acidentes{"0-de Trabalho", "1-de Transito", "2-Outros"};
    // The fourth entry exists only for these schema versions, so the list has three or four
    // entries depending on the plan.
    if (QStringList{"3.00.01", "3.02.00", "3.03.01", "3.03.00"}.contains(versao))
        acidentes << QStringLiteral("9-Não Acidente");
    // The number of entries is enough to tell the two variants apart, three against four, so the
    // box is refilled only when the variant changes.
    if (priv->w_IndicaAcidente->count() != acidentes.size()) {
        priv->w_IndicaAcidente->clear();
        priv->w_IndicaAcidente->addItems(acidentes);
    }
    // Pairs each box with its column, so another coded list needs just one more entry here. The
    // loop must stay below the refill of w_IndicaAcidente, which clears that box's selection.
    const struct {
        QComboBox* lista;
        const char* coluna;
    } listas[] = {{w_Situacao, "A_SITUACAO"}, {priv->w_TipoAtend1, "TIPOATEND1"},   {priv->w_Motivo, "MOTIVO"},
                  {priv->w_Pendencias, "PENDENCIA"}, {priv->w_Status, "STATUS"},          {priv->w_Origem, "ORIGEM"},
                  {priv->w_TipoDoenca, "TIPODOENCA"}, {priv->w_UndTempo, "TEMPODOENCAUND"}, {priv->w_IndicaAcidente, "INDICAACIDENTE"}};
    for (const auto& l : listas)
        mostraCodigoLista(l.lista, texto(cps, l.coluna));
}

// The TISS table of the plan's schema version, read again for another attendance.
void TCad_CPS::reabreTiposTiss(const QString& versao)
{
    TDados& d = *Dados;
    db::DataSet& tiss16 = *d.TISS16;
    tiss16.close();
    if (versao.isEmpty()) {
        tiss16.sql().setLine(1, QStringLiteral("WHERE (1=1)"));
        tiss16.sql().setLine(2, QStringLiteral("ORDER BY SEQUENCIA"));
    } else {
        // The parameter VERSAO exists only once this line is in place, so its value is set after
        // the text and before the open.
        tiss16.sql().setLine(1, QStringLiteral("WHERE (VERSAO IS NULL) OR (VERSAO = :VERSAO)"));
        tiss16.sql().setLine(2, QStringLiteral("ORDER BY SEQUENCIA"));
        tiss16.param(QStringLiteral("VERSAO")).setValue(versao);
    }
    tiss16.open();
}

// The header's guide, validity and card-machine boxes by the plan, and the SUS group
// required on a SUS plan.
void TCad_CPS::ajustaCamposAoConvenio(int c, int k, bool sus)
{
    db::DataSet& cps = *Dados->CPS1;
    priv->Label8->setText(QStringLiteral("Últ. Pag"));
    if (sus || GrupoSUS1->isChecked())
        if (Ganchos_CadCPS().GrupoSUS1Click)
            Ganchos_CadCPS().GrupoSUS1Click(*this);
    priv->Label85->hide();
    priv->w_Maquineta->hide();
    for (QWidget* w : QList<QWidget*>{priv->w_ValidadeGuia, priv->Label30, priv->SpeedButton3, priv->DBLookupComboBox4, priv->Label87})
        w->show();
    priv->Panel25->setFixedHeight(76);
    Convmotivoaltatiss();
    priv->BotaoCID10->setVisible(!(sus && c == 7));
    // The card machine boxes belong to plan kinds 2 and 18 only; they were hidden above for all
    // the others.
    if (k == 2 || k == 18) {
        priv->Label85->show();
        priv->w_Maquineta->show();
    }
    db::Field& grupo = cps.field(QStringLiteral("GRUPOSUS"));
    if (sus) {
        // Includes DBEdit3 and Label16, which ajustaSaidaAoTipo shows for outpatients, so this
        // step has to run after that one. The panel shrinks from 76 to 38 because the boxes it
        // held are gone.
        for (QWidget* w : QList<QWidget*>{priv->DBLookupComboBox4, priv->Label87, priv->w_ValidadeGuia, priv->Label30, priv->SpeedButton3, priv->DBEdit3, priv->Label16})
            w->hide();
        priv->w_grupoSUS->show();
        grupo.required = true;
        priv->Panel25->setFixedHeight(38);
    } else {
        priv->w_grupoSUS->hide();
        // The flag sits on the field of the shared dataset and outlives the attendance. Unless it
        // is taken back here, a plan without a SUS group would still be asked for one when saving.
        grupo.required = false;
    }
}

// The internment page's caption and the pages only a stay has.
void TCad_CPS::mostraPaginasDaInternacao(bool internacao)
{
    TelaInternamento->setWindowTitle(internacao ? QStringLiteral("Internamento - F9") : QStringLiteral("Leito - F9"));
    // indexOf gives -1 if the page is not in this tab widget, and then the caption is left alone.
    // The tab text is copied from the window title so that both say the same.
    if (const int i = PageControl1->indexOf(TelaInternamento); i >= 0) {
        PageControl1->setTabText(i, TelaInternamento->windowTitle());
        ui::refreshTabBarBelow(PageControl1);
    }
    mostraPagina(TabSheet8, internacao);
    mostraPagina(tsMedAcomp, internacao);
    mostraPagina(tsNutricao, internacao);
}

// The print options of the kind, the exit's button and the cancelled attendance's colour.
void TCad_CPS::mostraSituacaoDoAtendimento(int c)
{
    db::DataSet& cps = *Dados->CPS1;
    CheckBox6->setVisible(c != 1);
    priv->CheckBox2->setVisible(c != 1);
    // The exit's button works only after an exit date is recorded.
    priv->SpeedButton2->setEnabled(!cps.field(QStringLiteral("DATASAIDA")).isNull());
    if (priv->xMudarCorCPSCancelado == QLatin1String("S")) {
        // White is painted for every situation other than 7, to remove the magenta left by a
        // cancelled attendance shown before. Without the parameter the panels are not painted at
        // all.
        const QColor cor = texto(cps, "A_SITUACAO") == QLatin1String("7") ? QColor(Qt::magenta) : QColor(Qt::white);
        for (QWidget* w : {PanelCPS1, priv->Panel12, static_cast<QWidget*>(priv->GroupBox1)})
            ui::paintBackground(w, cor);
    }
}

// The attendance's patient fixed in the data module, with its photo and the buttons that
// depend on it.
void TCad_CPS::mostraPacienteDoAtendimento(bool internacao, bool sus)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    // Must come first: the sex read on the next line belongs to the patient this call fixes in the
    // data module.
    d.FixaPaciente(texto(cps, "CODIGOPAC"));
    // Only a recorded M hides the button. An empty or missing sex leaves it available for a stay.
    priv->BotaoObstetrica->setVisible(texto(*d.Paciente, "SEXO") != QLatin1String("M") && internacao);
    MostraFotoPaciente();
    SpeedButtonCodigoCompativel->setVisible(sus);
}

void TCad_CPS::MostraAtendimentoNaJanela()
{
    // The main window's banner and side buttons work on the attendance the user works on
    // here: the one shown, once it is stored; while a new one is typed, none, so that no
    // desk opens for the patient shown before it.
    QMdiSubWindow* j = priv->janela_;
    // Several windows can be open at once, and only the active one may name its attendance in the
    // main window. A record refreshed in the background would otherwise replace the patient the
    // user is working on.
    if (!j || !j->mdiArea() || j->mdiArea()->activeSubWindow() != j)
        return;
    db::DataSet& cps = *Dados->CPS1;
    // 0 stands for no attendance, and it covers both a dataset without rows and one in Insert.
    const int codigocps = cps.state() == db::State::Insert || !ativo(cps)
                              ? 0
                              : cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    JanelaPrincipal().FixaPacienteAtual(codigocps);
    if (codigocps <= 0) {
        JanelaPrincipal().MostraNomePaciente(QString());
        return;
    }
    // The name is read from the database by the attendance's own patient code, so it does not
    // depend on where the shared patient dataset stands.
    const QString nome =
        db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :P"),
                   {{QStringLiteral("P"), cps.field(QStringLiteral("CODIGOPAC")).value()}}, Dados->conexoes().TransFatura)
            .toString()
            .trimmed();
    JanelaPrincipal().MostraNomePaciente(nome + QStringLiteral(", Atendimento:") + QString::number(codigocps));
}

// Goes through the attendance's treatment periods and asks about each open one separately: three
// open periods mean three questions.
void TCad_CPS::perguntaRecalculo()
{
    db::DataSet& periodos = *Dados->Inter2;
    if (!periodos.active())
        periodos.open();
    const QString codigocps = Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asString();
    // Turns the controls on again however the method ends, even by an exception. While they are
    // off, the screen does not follow the loop from row to row.
    struct Controles {
        db::DataSet& d;
        ~Controles() { d.enableControls(); }
    } controles{periodos};
    periodos.disableControls();
    for (periodos.first(); !periodos.eof(); periodos.next()) {
        // A period that already has an invoice or a sending date is passed over, so its values are
        // not recalculated here.
        if (periodos.field(QStringLiteral("FATURANO")).asInteger() != 0 ||
            !periodos.field(QStringLiteral("A_ENVIO")).isNull())
            continue;
        const QString tratamento = periodos.field(QStringLiteral("TRATAMENTO")).asString();
        db::Field& ultimo = periodos.field(QStringLiteral("DATAULTIMORECALC"));
        const QString pergunta =
            ultimo.isNull()
                ? QStringLiteral("Deseja Recalcular valores da CPS nº ") + codigocps + QStringLiteral(" Tratamento nº ") +
                      tratamento + QStringLiteral("\rMensagem de acordo com parametro ReCalcContaInt")
                : QStringLiteral("Data do Ultimo ReCalculo ") + ultimo.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                      QStringLiteral(",\rPara o Tratamento nº ") + tratamento + QStringLiteral(" CPS nº ") + codigocps +
                      QStringLiteral("\rMensagem de acordo com parametro ReCalcContaInt\rDeseja Recalcular novamente");
        // The account page is brought to the front before the recalculation handler runs. Any
        // answer other than Yes goes on to the next period.
        if (ui::Dialogs::message(ui::Confirmation, pergunta, {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes) {
            PageControl1->setCurrentWidget(Tela3);
            if (Ganchos_CadCPS().SpeedButton30Click)
                Ganchos_CadCPS().SpeedButton30Click(*this);
        }
    }
}

// Keeps just one of the two item datasets open, the one belonging to the selected page: Inter3 for
// TabSheet4, Inter32 for any other. The unused one is closed first, and calling this again with
// the same page selected changes nothing.
void TCad_CPS::abreInternamento()
{
    TDados& d = *Dados;
    if (!d.Inter2->active())
        d.Inter2->open();
    const bool honorarios = PageControl4->currentWidget() == TabSheet4;
    db::DataSet* aberto = honorarios ? d.Inter3 : d.Inter32;
    db::DataSet* fechado = honorarios ? d.Inter32 : d.Inter3;
    fechado->close();
    if (!aberto->active())
        aberto->open();
}

// The counterpart of abreInternamento. It also closes Tratamento, which PageControl1Change opens.
void TCad_CPS::fechaInternamento()
{
    TDados& d = *Dados;
    for (db::DataSet* ds : {d.Inter2, d.Inter3, d.Inter32, d.Tratamento})
        if (ds)
            ds->close();
}

// The page appears only for plans marked PARTICULAR, and the finance database is consulted only
// for them.
void TCad_CPS::leFinanceiro()
{
    TDados& d = *Dados;
    const bool particular = texto(*d.Convenio, "PARTICULAR") == QLatin1String("S");
    mostraPagina(priv->TabSheet10, particular);
    if (!particular)
        return;
    try {
        db::Database* financeiro = d.conexoes().Financeiro;
        // A missing finance connection is turned into an exception, so it ends in the same message
        // as a query that fails. The user can go on working with the record.
        if (!financeiro)
            throw std::runtime_error("financeiro");
        // The finance document is found by the text CPS followed by the attendance code, so
        // attendance 1520 is looked up as CPS1520. If none is found, the board is left as it is.
        const QVariant numero = db::scalar(*financeiro, QStringLiteral("SELECT NUMEROCPR FROM CPR1 WHERE DOCUMENTO = :DOCUMENTO"),
                                           {{QStringLiteral("DOCUMENTO"), QStringLiteral("CPS") +
                                                                              d.CPS1->field(QStringLiteral("CODIGOCPS")).asString()}},
                                           d.conexoes().TransFinanceiro);
        if (!numero.isNull() && QuadroCPR && Ganchos_CadCPS().CarregaCPR)
            Ganchos_CadCPS().CarregaCPR(QuadroCPR, numero.toInt());
    } catch (const std::exception&) {
        ui::Dialogs::error(QStringLiteral("Erro ao tentar exportar para o banco financeiro"));
    }
}

// ---------------------------------------------------------------- state change

void TCad_CPS::DataSourceStateChange()
{
    const db::State estado = Dados->CPS1->state();
    const bool editando = estado == db::State::Edit || estado == db::State::Insert;
    const bool navegando = estado == db::State::Browse;
    const bool incluindo = estado == db::State::Insert;
    // These buttons change the attendance and work only while it is edited. The next group is the
    // reverse: prints and commands that need a stored attendance at rest.
    for (QWidget* w : QList<QWidget*>{priv->wDa_Alta, priv->SpeedButton3, priv->BotaoCID10, priv->SpeedButton32, priv->SpeedButton64, priv->SpeedButton53,
                                      priv->SpeedButton54, priv->SB_PesqCidProc, priv->SB1, priv->SB2, priv->SB3, priv->SB5})
        w->setEnabled(editando);
    for (QWidget* w : QList<QWidget*>{priv->SpeedButton52, priv->SpeedButton13, priv->SpeedButtonGuia, priv->BotaoCodigo, priv->SpeedButton14, priv->BotaoNome,
                                      priv->Button1, priv->Button2, priv->Button3, priv->Button4, w_Recibo, priv->BitBtn1, BitBtn3, priv->BitBtn4, priv->BitBtn6,
                                      priv->BitBtn8, priv->BotaoBoletimInterna, priv->w_TermoBirvo, BitBtn13, priv->BitBtn28, priv->BotaoInterna})
        w->setEnabled(navegando);
    // The bed identification sheet belongs to the inpatient account's prints.
    priv->BitBtn28->setEnabled(navegando && bool(Ganchos_CadCPS().EtiquetaLeito));
    // Narrows what the loop above has just enabled, so it must stay after it: the button also
    // needs its handler to be registered.
    priv->SpeedButton14->setEnabled(navegando && bool(Ganchos_CadCPS().FiltroCPS));
    priv->SpeedButton18->setVisible(navegando && !Dados->CPS1->field(QStringLiteral("MARCACAO")).isNull());
    priv->DBCheckBox1->setVisible(!incluindo);
    priv->Label36->setVisible(!incluindo && !Dados->CPS1->field(QStringLiteral("MARCACAO")).isNull());
    PanelAtalhos->setVisible(!incluindo);
    priv->SpeedButton30->setEnabled(!incluindo && bool(Ganchos_CadCPS().SpeedButton30Click));
    // User 1 has all three rights without a lookup; for anyone else they are read again at each
    // change of state.
    const bool mestre = Dados->UsuarioLogado() == 1;
    const DireitosPrograma dir = mestre ? DireitosPrograma{true, true, true}
                                        : DireitosDoPrograma(QStringLiteral("Atendimentos Convênios"));
    priv->Incluir->setEnabled(navegando && dir.incluir);
    Alterar->setEnabled(navegando && dir.alterar);
    priv->Excluir->setEnabled(navegando && dir.excluir);
    priv->webserviceCancela->setEnabled(priv->Excluir->isEnabled());
    Confirmar->setEnabled(editando);
    priv->NaoConfirmar->setEnabled(editando);
    priv->Estado->setText(incluindo ? QStringLiteral("Incluindo...") : editando ? QStringLiteral("Editando...")
                                                                           : QStringLiteral("Navegando..."));
    priv->GrupoAlta->show();
    // The SQL is changed with the list closed, and both lists stay closed here. The data change or
    // the page change opens them again when they are needed.
    priv->Alas->close();
    // Only a new attendance is limited to active wards. An existing one may lie in a ward
    // deactivated since, which must still be listed for the box to show it. The beds below follow
    // the same rule.
    priv->Alas->sql().setLine(1, incluindo ? QStringLiteral("WHERE ATIVO='S' OR ATIVO IS NULL ") : QString());
    priv->Leitos->close();
    priv->Leitos->sql().setLine(1, incluindo ? QStringLiteral("WHERE A_GRUPO=:A_ALA AND ((A_ATIVO='S') OR (A_ATIVO IS NULL))")
                                       : QStringLiteral("WHERE A_GRUPO=:A_ALA"));
    if (incluindo) {
        Dados->CPSTOTAL->close();
        Dados->CPSTOTAL->open();
    }
}

// ---------------------------------------------------------------- page change

void TCad_CPS::PageControl1Change()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    QWidget* atual = PageControl1->currentWidget();
    const int c = tipoAtendimento();
    // The query lists by patient, so it needs an attendance with a patient code; without one the
    // list stays closed instead of running with an empty parameter.
    if (atual == priv->TodosCPS && ativo(cps) && !cps.field(QStringLiteral("CODIGOPAC")).isNull()) {
        Procedimentos->close();
        Procedimentos->param(QStringLiteral("CODIGOPAC")).setValue(cps.field(QStringLiteral("CODIGOPAC")).value());
        Procedimentos->open();
    } else {
        Procedimentos->close();
    }
    priv->Exames->close();
    if (atual == priv->TabSheet13) {
        // The period runs from yesterday to tomorrow: on the 10th it goes from the 9th to the
        // 11th.
        const QDate hoje = QDate::currentDate();
        priv->Exames->param(QStringLiteral("INICIO")).setValue(hoje.addDays(-1));
        priv->Exames->param(QStringLiteral("FIM")).setValue(hoje.addDays(1));
        priv->Exames->open();
    }
    if (atual == priv->Tela2) {
        if (!priv->TissTipoSaida->active())
            priv->TissTipoSaida->open();
        if (d.UnidadeNegocio && !d.UnidadeNegocio->active())
            d.UnidadeNegocio->open();
        priv->Markting->close();
        priv->Markting->open();
    } else {
        priv->TissTipoSaida->close();
    }
    // The image page skips the internment rules altogether. The other pages go through them here,
    // with a test like the one in ajustaPaginasDoInternamento.
    if (atual == priv->Imagens) {
        AbreImagensCPS();
    } else if (!(tipoInternamento() < QLatin1String("1"))) {
        mostraPagina(TelaInternamento, c != 4);
        mostraPagina(tsAIH, condicaoAIH());
        if (!priv->Alas->active())
            priv->Alas->open();
        // Places the ward before the beds are opened, because the bed query depends on the ward's
        // row.
        alaDoAtendimento(*priv->Alas, *d.CPS1);
        if (!priv->Leitos->active())
            priv->Leitos->open();
        if (PodeLancarContaInternamento) {
            // Here the account page depends on the right and the type only; the treatment dataset
            // is opened before the account items.
            mostraPagina(Tela3, c == 3 || c == 9);
            if (c == 3 || c == 9) {
                if (d.Tratamento && !d.Tratamento->active())
                    d.Tratamento->open();
                abreInternamento();
            }
        } else {
            mostraPagina(Tela3, false);
        }
    } else if (paginaVisivel(Tela3)) {
        mostraPagina(Tela3, false);
        mostraPagina(TelaInternamento, priv->xLeitoEmergencia == QLatin1String("S"));
        mostraPagina(tsAIH, condicaoAIH());
        PageControl1->setCurrentWidget(priv->Tela1);
        fechaInternamento();
    }
    if (atual == priv->TabProntuario)
        LoadProntuario();
    // Closed before its SQL is touched, and it stays closed on every page but its own.
    priv->ListaPaciente->close();
    if (atual == priv->TabSheet12) {
        // With the box checked the list keeps only today's attendances of the same responsible
        // doctor. The parameter MEDRESP exists only in that text, so it is set in this branch
        // alone. With no attendance to take a doctor from, all of today's are listed.
        if (priv->CheckBox3->isChecked() && ativo(cps)) {
            priv->ListaPaciente->sql().setLine(2, QStringLiteral("WHERE (C1.MEDRESP = :MEDRESP) AND (C1.A_DATAFAT = CURRENT_DATE)"));
            priv->ListaPaciente->param(QStringLiteral("MEDRESP")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
        } else {
            priv->ListaPaciente->sql().setLine(2, QStringLiteral("WHERE (C1.A_DATAFAT = CURRENT_DATE)"));
        }
        priv->ListaPaciente->open();
    }
    if (atual == TelaInternamento) {
        // The order matters for the last two: the wards have to be open before the beds that
        // depend on them.
        for (db::DataSet* ds : {d.Clinicas, priv->Alas, priv->Leitos})
            if (!ds->active())
                ds->open();
        alaDoAtendimento(*priv->Alas, *d.CPS1);
        const bool internacao = c == 3 || c == 7 || c == 9;
        mostraPagina(TabSheet8, internacao);
        mostraPagina(tsMedAcomp, internacao);
        mostraPagina(tsNutricao, internacao);
        PageControl1->setTabText(PageControl1->indexOf(TelaInternamento),
                                 internacao ? QStringLiteral("Internamento - F9") : QStringLiteral("Leito - F9"));
        ui::refreshTabBarBelow(PageControl1);
    }
}

// Reads the selected page again without a page change, for the three pages whose content follows
// the attendance directly. On any other page the procedures query is closed, so it does not keep
// another patient's rows.
void TCad_CPS::AtualizarPageControl()
{
    QWidget* atual = PageControl1->currentWidget();
    db::DataSet& cps = *Dados->CPS1;
    if (atual == priv->Imagens) {
        AbreImagensCPS();
    } else if (atual == priv->TabProntuario) {
        LoadProntuario();
    } else if (atual == priv->TodosCPS) {
        Procedimentos->close();
        Procedimentos->param(QStringLiteral("CODIGOPAC")).setValue(cps.field(QStringLiteral("CODIGOPAC")).value());
        Procedimentos->open();
    } else {
        Procedimentos->close();
    }
}

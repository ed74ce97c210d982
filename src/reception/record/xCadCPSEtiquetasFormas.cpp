// The label and wristband print forms of the attendance record: each entry positions the
// shared datasets its form reads, asks what the form needs and previews it (or prints it
// at once where the record's "Enviar para Impressora" is ticked). Each form is made at its
// first use and kept until the record is freed.
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Memo.h"
#include "platform/report/Printing.h"
#include "platform/ui/Dialogs.h"
#include "printing/labels/xETIQUETAELGIN.h"
#include "printing/labels/xEtiqueta2.h"
#include "printing/labels/xEtiquetaExameModelo2_5cm.h"
#include "printing/labels/xEtiquetaPac2.h"
#include "printing/labels/xEtiquetaPacPulseira.h"
#include "printing/labels/xEtiquetaRadiologia.h"
#include "printing/labels/xFicha_CPSMDG.h"
#include "printing/labels/xFormaEtiqueta.h"
#include "printing/xFormasDoDono.h"
#include "printing/labels/xRelBarcodeInter.h"
#include "printing/labels/xRelBarcodeInter2.h"
#include "printing/labels/xRelEtiqueS4M.h"
#include "printing/xVoltaEmpresa.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

// Only an exact capital "S" switches an option on; an empty value, "s" or "S " all count as off.
bool simEtiquetaForma(const char* nome)
{
    return agenda::Parametro(QString::fromLatin1(nome)) == QLatin1String("S");
}

// A number typed in a prompt; a text that is no number stops with the conversion's
// message before anything prints.
int inteiroDigitado(const QString& texto)
{
    // Blanks around the number are dropped, so " 3 " gives 3, while an empty text or "2,5" is
    // refused. toInt leaves 0 in n when it fails, so the callers depend on refuse not coming back
    // here. The message quotes the text as typed, untrimmed.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return n;
}

}  // namespace

// Runs once per record, after EEtiquetas1, PopExames and SBEtiqueta exist, since these are used
// without a test. A second call would add every entry and button again and connect SBEtiqueta
// twice, so that one click would run its handler two times.
void TCad_CPS::criaEntradasEtiquetasFormas()
{
    // Takes acao by reference so that the new action lands in the priv member passed in. The
    // handler pointer h is copied into the inner lambda, because that lambda runs long after this
    // call has ended. Naming the record as context object ends the connection when the record is
    // destroyed.
    auto entrada = [this](QMenu* menu, QAction*& acao, const char* nome, const QString& texto, void (TCad_CPS::*h)()) {
        acao = menu->addAction(texto);
        acao->setObjectName(QString::fromLatin1(nome));
        connect(acao, &QAction::triggered, this, [this, h] { (this->*h)(); });
    };
    entrada(priv->EEtiquetas1, priv->N14EtiquetaCodigoBarraInternamento1, "N14EtiquetaCodigoBarraInternamento1",
            QStringLiteral("&E - Etiqueta Codigo Barra Identif. Paciente"), &TCad_CPS::N14EtiquetaCodigoBarraInternamento1Click);
    entrada(priv->EEtiquetas1, priv->DImpressodeEtiquetasAMB1, "DImpressodeEtiquetasAMB1", QStringLiteral("&G - Impressão de Etiquetas AMB"),
            &TCad_CPS::DImpressodeEtiquetasAMB1Click);
    entrada(priv->EEtiquetas1, priv->IEtiquetaGrandeModeloIII1, "IEtiquetaGrandeModeloIII1",
            QStringLiteral("&J - Etiqueta Grande Modelo III"), &TCad_CPS::IEtiquetaGrandeModeloIII1Click);
    entrada(priv->EEtiquetas1, priv->NEtiquetaPulseiraGC420t1, "NEtiquetaPulseiraGC420t1", QStringLiteral("N - Etiqueta GC420t (Pulseira)"),
            &TCad_CPS::NEtiquetaPulseiraGC420t1Click);
    entrada(priv->PopExames, priv->ImpressodeEtiqueta1, "ImpressodeEtiqueta1", QStringLiteral("&1 - Impressão de Etiqueta"),
            &TCad_CPS::ImpressodeEtiqueta1Click);
    entrada(priv->PopExames, priv->ExamesparaTubodeColeta1, "ExamesparaTubodeColeta1", QStringLiteral("Exames para Tubo de Coleta"),
            &TCad_CPS::ExamesparaTubodeColeta1Click);
    // The label buttons: next to the identification label's, and on the nutrition tab.
    priv->SBEtiqueta->setText(QStringLiteral("#"));
    connect(priv->SBEtiqueta, &QPushButton::clicked, this, [this] { SBEtiquetaClick(); });
    // The exam button shares the layout SBEtiqueta already sits in; where there is no parent or no
    // layout it is not created and the menu entry remains the way to this label.
    if (QLayout* l = priv->SBEtiqueta->parentWidget() ? priv->SBEtiqueta->parentWidget()->layout() : nullptr) {
        priv->SBEtiquetaExame = new QPushButton(priv->SBEtiqueta->parentWidget());
        priv->SBEtiquetaExame->setObjectName(QStringLiteral("SBEtiquetaExame"));
        priv->SBEtiquetaExame->setToolTip(QStringLiteral("Etiqueta de Identificação do Exame/Paciente"));
        priv->SBEtiquetaExame->setText(QStringLiteral("Etiq. Exame"));
        l->addWidget(priv->SBEtiquetaExame);
        connect(priv->SBEtiquetaExame, &QPushButton::clicked, this, [this] { N14EtiquetaCodigoBarraInternamento1Click(); });
    }
    // The nutrition button is placed beside AlteraNut and is skipped when that button does not
    // exist. The parent of AlteraNut must already have its layout by this point.
    if (QWidget* botoes = priv->AlteraNut ? priv->AlteraNut->parentWidget() : nullptr) {
        priv->bbEtiqueDietaEnteral = new QPushButton(QStringLiteral("Etiqueta"), botoes);
        priv->bbEtiqueDietaEnteral->setObjectName(QStringLiteral("bbEtiqueDietaEnteral"));
        priv->bbEtiqueDietaEnteral->setToolTip(QStringLiteral("Etiqueta Para Dieta Enteral"));
        botoes->layout()->addWidget(priv->bbEtiqueDietaEnteral);
        connect(priv->bbEtiqueDietaEnteral, &QPushButton::clicked, this, [this] { bbEtiqueDietaEnteralClick(); });
    }
}

// The parameter etiquetamodelo5 picks one of three ways: "S" goes to the Etiqueta3 hook, "A" to
// TEtiqueta9, and any other value, empty included, to TEtiqueta1.
void TCad_CPS::SBEtiquetaClick()
{
    const QString modelo = agenda::Parametro(QStringLiteral("etiquetamodelo5"));
    // The hook takes over the whole job, so this returns before the patient is positioned or a
    // date is asked. With no hook installed the click does nothing.
    if (modelo == QLatin1String("S")) {
        if (Ganchos_CadCPS().Etiqueta3)
            Ganchos_CadCPS().Etiqueta3(*this);
        return;
    }
    etiqueta::posicionaPaciente(*Dados);
    // The billing date is only the suggestion in the prompt: 5 March 2024 is offered as 05/03/24,
    // and an invalid date as an empty text. What the user leaves there goes to the form as plain
    // text, without a check here.
    const QDate datafat = etiqueta::dataDe(Dados->CPS1, "A_DATAFAT");
    const QString data =
        ui::Dialogs::inputBox(QStringLiteral("Informe a Data"), QStringLiteral("Data"), datafat.toString(QStringLiteral("dd/MM/yy")));
    FormasDoDono& formas = FormasDoDono::De(*this);
    if (modelo == QLatin1String("A")) {
        TEtiqueta9& e = formas.forma<TEtiqueta9>();
        e.Prepara(*Dados, data);
        e.preview();
    } else {
        TEtiqueta1& e = formas.forma<TEtiqueta1>();
        e.Prepara(*Dados, data);
        e.preview();
    }
}

void TCad_CPS::ImprimeEtiquetaPacienteFormulario()
{
    // The procedures whose label carries no date.
    const QString amb = etiqueta::texto(Dados->CPS2, "CODIGOAMB").trimmed();
    // The test looks at the row CPS2 stands on at the moment of the call, so the caller chooses
    // the procedure by positioning that dataset first.
    const bool semData = amb == QLatin1String("40808033") || amb == QLatin1String("32080050");
    TEtiqueta2& e = FormasDoDono::De(*this).forma<TEtiqueta2>();
    e.Prepara(*Dados, semData);
    e.preview();
}

void TCad_CPS::DImpressodeEtiquetasAMB1Click()
{
    etiqueta::posicionaPaciente(*Dados);
    FormasDoDono::De(*this).forma<TEtiquetaPac2>(*Dados).preview();
}

void TCad_CPS::N14EtiquetaCodigoBarraInternamento1Click()
{
    // The label prints the attendance's own patient (another window may have moved it).
    etiqueta::posicionaPaciente(*Dados);
    // Has to come before EMPRESA is read below, which is taken from the row Convenio stands on.
    posicionaConvenioDoAtendimento();
    FormasDoDono& formas = FormasDoDono::De(*this);
    report::Report* e = nullptr;
    // Held for its lifetime only: it is built before MudaEmpresa and lives until the function
    // ends, so it spans the company switch and the output. An empty EMPRESA leaves the current
    // company in force.
    const impresso::VoltaEmpresa volta(*Dados);
    const QString empresa = etiqueta::texto(Dados->Convenio, "EMPRESA");
    if (!empresa.isEmpty())
        Dados->MudaEmpresa(empresa.toInt());
    // Read after the company switch, so the choice between the two forms is made with the
    // attendance's company in force.
    if (simEtiquetaForma("InstRelBarcodeInter3")) {
        TRelBarcodeInter3& f = formas.forma<TRelBarcodeInter3>();
        f.Prepara(*Dados);
        e = &f;
    } else {
        TRelBarcodeInter& f = formas.forma<TRelBarcodeInter>();
        f.Prepara(*Dados);
        e = &f;
    }
    // The form is kept for later calls, so a copy count set during this one would carry over to
    // the next. The destructor puts it back to 1 on every way out of the function, an exception
    // included. Both branches above have set e by now.
    struct CopiaUnica {
        report::Report* r;
        ~CopiaUnica() { r->copies = 1; }
    } copia{e};
    etiqueta::saida(*e, CheckBox1->isChecked());
}

// Prints the label with the ward of the patient's latest bed movement. When there is no movement,
// or its ward code is not in Alas, the label is still made, with an empty ward name.
void TCad_CPS::CImpressodeEtiquetasCodigoBarra()
{
    const int cps = etiqueta::texto(Dados->CPS1, "CODIGOCPS").toInt();
    db::Statement q(*Dados->conexoes().Fatura);
    // Newest day first, then newest hour: of movements on the 3rd at 08:00 and at 14:00, the one
    // at 14:00 is taken.
    q.setSql(QStringLiteral("SELECT FIRST 1 A_ALA, LEITO FROM INTER4 WHERE CODIGOINT = :CPS ORDER BY DATA DESC, HORA DESC"));
    q.param(QStringLiteral("CPS")).setValue(cps);
    q.execute();
    QString ala;
    if (q.next()) {
        const QVariant codAla = q.value(0), leito = q.value(1);
        // Alas is opened on demand because the ward name comes from it. Leitos is only moved to
        // the bed if it is already open, as nothing here reads from it.
        if (!priv->Alas->active())
            priv->Alas->open();
        if (priv->Alas->locate(QStringLiteral("A_ALA"), codAla)) {
            ala = etiqueta::texto(priv->Alas, "A_NOME");
            if (priv->Leitos->active())
                priv->Leitos->locate(QStringLiteral("LEITO"), leito);
        }
    }
    q.close();
    etiqueta::posicionaPaciente(*Dados);
    TRelBarcodeInter2& e = FormasDoDono::De(*this).forma<TRelBarcodeInter2>();
    e.Prepara(*Dados, ala);
    etiqueta::saida(e, CheckBox1->isChecked());
}

// The questions come in a fixed order: position, exam descriptions, confirmation. The form is
// positioned, prepared and shown only after a Yes.
void TCad_CPS::ImpressodeEtiqueta1Click()
{
    const QString posicaoTexto = ui::Dialogs::inputBox(QStringLiteral("Etiqueta"), QStringLiteral("Posição"), QStringLiteral("1"));
    const int posicao = inteiroDigitado(posicaoTexto);
    TEtiquetaExameModelo2_5cm& e = FormasDoDono::De(*this).forma<TEtiquetaExameModelo2_5cm>(*Dados);
    db::DataSet& itens = *Dados->CPS2;
    // Starts from the first item, whatever row the record had left selected.
    if (itens.active())
        itens.first();
    e.mudaTabelaOrigem(QStringLiteral("CPS"));
    QStringList exames;
    // With the option on, each procedure of the attendance gets its own prompt, filled with its
    // name, so three procedures give three prompts and three lines; a closed dataset gives no
    // lines. The loop leaves the dataset past its last row. With the option off, a single blank
    // prompt gives one line.
    if (simEtiquetaForma("OpcaoProcedimentoNaEtiqueta")) {
        if (itens.active())
            for (itens.first(); !itens.eof(); itens.next())
                exames << ui::Dialogs::inputBox(QStringLiteral("Descrição do Exame"), QStringLiteral("Exame"),
                                                etiqueta::texto(&itens, "NOMEPROCEDIMENTO"));
    } else {
        exames << ui::Dialogs::inputBox(QStringLiteral("Descrição do Exame"), QStringLiteral("Exame"), QString());
    }
    // Replaces the whole list, so descriptions left in the kept form by an earlier run, even one
    // answered No, do not reappear.
    e.QrExames->lines = exames;
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Confirma a Impressão?"), {ui::Button::Yes, ui::Button::No},
                             ui::Button::None, QStringLiteral("Confirmação de Impressão")) != ui::Button::Yes)
        return;
    // The user's own correction of the top margin, else the company's.
    QString aumento = BuscaParametroUsuario(QStringLiteral("AumentodaMargemtop"));
    if (aumento.trimmed().isEmpty())
        aumento = agenda::Parametro(QStringLiteral("AumentodaMargemtop"));
    // Stays without a value when both parameters are blank, which Posiciona can tell apart from a
    // correction of 0. A parameter that holds no whole number stops here with the same message as
    // a bad position.
    std::optional<int> correcao;
    if (!aumento.trimmed().isEmpty())
        correcao = inteiroDigitado(aumento);
    e.Posiciona(posicao, correcao);
    e.Prepara();
    e.preview();
}

void TCad_CPS::ExamesparaTubodeColeta1Click()
{
    etiqueta::posicionaPaciente(*Dados);
    TETIQUETAELGIN& e = FormasDoDono::De(*this).forma<TETIQUETAELGIN>(*Dados);
    // Comes before Etiquetas is asked, because the form is reused and the count has to be that of
    // the patient just positioned.
    e.Prepara();
    // No exam of the laboratory, no label.
    if (e.Etiquetas() > 0)
        e.preview();
}

// Gathers diet and bed with its own queries, fills the form's fields and prints through the
// printer dialog instead of a preview.
void TCad_CPS::bbEtiqueDietaEnteralClick()
{
    const int cps = etiqueta::texto(Dados->CPS1, "CODIGOCPS").toInt();
    QString dieta;
    const QString codDieta = etiqueta::texto(Dados->CPSNUT, "DIETA");
    // Without a diet code the query is skipped and the name stays empty, so the diet line below
    // starts with " - ".
    if (!codDieta.isEmpty())
        dieta = db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT DESCRICAO FROM DIETA WHERE CODIGO = :DIETA"),
                           {{QStringLiteral("DIETA"), codDieta.toInt()}})
                    .toString();
    // Takes the bed of the latest movement that has a match in LEITOS: the inner join drops the
    // others before FIRST 1 picks, so an older movement can supply the name. With no match at all
    // the bed is empty.
    const QString leito = db::scalar(*Dados->conexoes().Fatura,
                                     QStringLiteral("SELECT FIRST 1 LEITOS.A_NOME FROM INTER4 I4 "
                                                    "INNER JOIN LEITOS ON (I4.LEITO = LEITOS.LEITO) "
                                                    "WHERE I4.CODIGOINT = :CODIGOCPS ORDER BY I4.DATA DESC, I4.HORA DESC"),
                                     {{QStringLiteral("CODIGOCPS"), cps}})
                              .toString();
    TRelEtiqueS4M& e = FormasDoDono::De(*this).forma<TRelEtiqueS4M>();
    // Every field is set on each call, vazao by clearing it, since the form is kept and would
    // otherwise still hold the previous label's values.
    e.CPS = etiqueta::texto(Dados->CPS1, "CODIGOCPS");
    e.paciente = etiqueta::texto(Dados->CPS1, "A_NOME");
    e.leito = leito;
    // A diet "Branda" with the complement "sem sal" prints as "Branda - sem sal"; the separator is
    // there even when one side is empty.
    e.dieta = dieta + QStringLiteral(" - ") + etiqueta::texto(Dados->CPSNUT, "COMPLEMENTO");
    e.vazao.clear();
    report::printWithDialog(e.Prepara(), this);
}

void TCad_CPS::NEtiquetaPulseiraGC420t1Click()
{
    // Must precede Prepara, which is handed the shared datasets at the rows they stand on.
    etiqueta::posicionaPaciente(*Dados);
    TEtiquetaPacPulseiraGC420t& e = FormasDoDono::De(*this).forma<TEtiquetaPacPulseiraGC420t>();
    e.Prepara(*Dados);
    e.preview();
}

void TCad_CPS::IEtiquetaGrandeModeloIII1Click()
{
    // Nothing is positioned or prepared here: the form receives Dados as it stands, and Visualiza
    // does the rest.
    FormasDoDono::De(*this).forma<TFicha_CPSMDG>(*Dados).Visualiza();
}

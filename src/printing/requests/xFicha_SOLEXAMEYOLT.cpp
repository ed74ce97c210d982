/*
 * Adapts the exam request to one installation by editing the labels that the base class has
 * already built. The constructor renames, hides and adds controls once; preparaVariante then
 * derives flags, widths and visibility from the attendance's row, and colunasDoItem reads those
 * flags for each item. Both sides share the label names, so a label renamed here must be renamed
 * in each lookup too. The laboratory layout is applied last because it overrides what the general
 * rules chose.
 */
#include "printing/requests/xFicha_SOLEXAMEYOLT.h"

#include <QLocale>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"
#include "printing/xParametrosLidos.h"

TFicha_SOLEXAMEYOLT::TFicha_SOLEXAMEYOLT()
{
    using report::px;
    // The column titles are found by their printed caption. If a caption changes in the base class
    // its pointer stays null, which leiauteLaboratorio allows for.
    for (const auto& c : Titulo->controls()) {
        auto* l = dynamic_cast<report::Label*>(c.get());
        if (!l)
            continue;
        if (l->caption == QLatin1String("Qtde")) {
            l->caption = QStringLiteral("Filme");
            tituloFilme_ = l;
        } else if (l->caption == QLatin1String("Mat. de Coleta")) {
            tituloColeta_ = l;
        } else if (l->caption == QLatin1String("Tipo de Exame")) {
            tituloTipo_ = l;
        }
    }
    valor(Titulo, 430, 132, 40, "VALOR_TITULO", 8, report::Bold)->caption = QStringLiteral("Valor");
    valor(Itens, 430, 1, 40, "VALOR")->alignment = Qt::AlignRight;
    Valor(QStringLiteral("DESCRICAO"))->geometry.setWidth(px(288));
    // A child band of the title, so the observation prints with it; the text stretches because its
    // length varies by attendance.
    ObsLab = Titulo->addChild(px(16));
    ObsLab->name = QStringLiteral("ObsLab");
    obsLab_ = ObsLab->add<report::RichText>(QRectF(0, 0, px(700), px(14)));
    obsLab_->autoStretch = true;
    // The six separate notice lines give way to the single wrapped AVISO_ENTREGA label.
    for (int i = 1; i <= 6; ++i)
        Valor(QStringLiteral("AVISO%1").arg(i))->enabled = false;
    report::Label* aviso = valor(Canhoto, 0, 106, 700, "AVISO_ENTREGA");
    aviso->geometry.setHeight(px(40));
    aviso->wordWrap = true;
    valor(Canhoto, 0, 150, 700, "LIMITE")->caption =
        QStringLiteral("O limite máximo para entrega dos exames é de 90 dias. Após este prazo, os exames não estarão "
                       "mais disponiveis no sistema");
    valor(Canhoto, 0, 164, 700, "PROTOCOLO")->caption = QStringLiteral(
        "É obrigatório a apresentação deste protocolo para a retirada dos exames. Caso seja necessário enviar outra "
        "pessoa para receber os seus exames, solicitamos preencher a autorização abaixo. ");
    Valor(QStringLiteral("PROTOCOLO"))->wordWrap = true;
    Valor(QStringLiteral("PROTOCOLO"))->geometry.setHeight(px(26));
}

// The limits are 99 characters for 8 points, 100 to 230 for 7 and 231 upwards for 6.
int TFicha_SOLEXAMEYOLT::TamanhoAviso(int caracteres) { return caracteres < 100 ? 8 : caracteres <= 230 ? 7 : 6; }

// Film takes the slot that holds the quantity in the base row, matching the renamed title, and the
// value is appended as a seventh entry. The flags come from preparaVariante, which has to run
// first.
QStringList TFicha_SOLEXAMEYOLT::colunasDoItem(const solexame::ItemSolicitado& i, int numero) const
{
    QString descricao = i.nome;
    if (!NaoExibirProfnoProc && !i.medico.isEmpty())
        descricao += QStringLiteral(", ") + i.medico;
    // Put in front after the professional was appended, giving "05/03/24 14:30 description,
    // professional". Items without a date keep the plain description.
    if (comData_ && i.dataHora.isValid())
        descricao = i.dataHora.toString(QStringLiteral("dd/MM/yy HH:mm")) + QLatin1Char(' ') + descricao;
    // Consultations and assessments print their letter here.
    const bool letra = i.tipo == QLatin1String("B") || i.tipo == QLatin1String("V");
    // "?" is not a known kind, so it comes back unchanged and its one character can be swapped for
    // the letter: kind B with procedure type E prints "B-Externo".
    const QString tipo = letra ? solexame::RotuloTipoExame(QStringLiteral("?"), i.tipoproc).replace(0, 1, i.tipo)
                               : solexame::RotuloTipoExame(i.tipo, i.tipoproc);
    // Brazilian format for the value only: 1234.5 prints as "1.234,50".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return {QString::number(numero),
            codigoSus_ ? i.codigo() : i.codamb,
            descricao,
            semValores_ ? QString() : QString::number(i.filme),
            i.coleta,
            tipo,
            semValores_ ? QString() : br.toString(i.valor, 'f', 2)};
}

// Resets each flag, width and visibility on every call, so nothing chosen here for one attendance
// lingers into the next.
void TFicha_SOLEXAMEYOLT::preparaVariante(const QVariantMap& c)
{
    db::DataSet* e = Dados->Empresas;
    const bool sus = e && e->active() && !e->isEmpty() &&
                     e->field(QStringLiteral("TIPOEMPRESA")).asString().trimmed() == QLatin1String("3");
    const bool planoSus = c.value(QStringLiteral("FROMCONVENIO")).toInt() == 10;
    // Either condition switches the code column, but only the plan blanks film and value; with the
    // company type alone the film still prints and just the value labels are hidden.
    codigoSus_ = sus || planoSus;
    semValores_ = planoSus;
    const int tipo = c.value(QStringLiteral("CODIGOPLA")).toInt();
    comData_ = tipo == 3 || tipo == 7;
    for (const char* n : {"VALOR_TITULO", "VALOR"})
        Valor(QString::fromLatin1(n))->enabled = !semValores_ && !sus;
    Valor(QStringLiteral("DESCRICAO"))->geometry.setWidth(report::px(semValores_ ? 392 : 288));
    const QString obs = c.value(QStringLiteral("OBSLAB")).toString();
    obsLab_->setContent(obs.toUtf8());
    ObsLab->enabled = !obs.trimmed().isEmpty();

    // The delivery notice: each later rule that applies replaces the text.
    const QString horario = util::readString(IniConfig, "impressos", "EntregaExameHorario");
    const bool rodape = ParametroSimExato("RodapeAutorizacao");
    QString aviso = QStringLiteral("Entrega de resultados somente de 2ª a 6ª das 08:00 às 17:00 horas e Sábado de "
                                   "08:00 as 11:00");
    // A configured text also blocks the next two rules, which require it to be empty; only
    // RelSolExamesSemHora still replaces it.
    if (!horario.isEmpty())
        aviso = horario;
    if (horario.isEmpty() && sus)
        aviso = QStringLiteral("Entrega de resultados somente de 2ª a 6ª das 13:00 às 17:00 horas. Resultado: 5 dias "
                               "uteis após a realização");
    if (horario.isEmpty() && rodape)
        aviso = QStringLiteral("Resultado dia ___/___/___ de 2ª a 6ª das 09:00 às 16:00");
    if (ParametroSimExato("RelSolExamesSemHora"))
        aviso = QStringLiteral("Entrega de resultados Segunda à Sexta-feira das 08:00 às 12:00h e das 13:00 às 18:00h");
    // Added after the choice is final, so the kind heads whichever notice won and counts towards
    // the font size.
    if (!filtro_.tipo.isEmpty())
        aviso = QStringLiteral("Exame: ") + filtro_.tipo + QLatin1Char('\n') + aviso;
    report::Label* l = Valor(QStringLiteral("AVISO_ENTREGA"));
    l->caption = aviso;
    l->font = report::font(QStringLiteral("Arial"), TamanhoAviso(int(aviso.size())));

    // 313 units with the footer texts, 224 without them.
    Canhoto->height = report::px(rodape ? 213 + 100 : 124 + 100);
    for (const char* n : {"AUTORIZO", "ASSINATURA", "LIMITE", "PROTOCOLO"})
        Valor(QString::fromLatin1(n))->enabled = rodape;
    // Must follow the lines that set the value label's visibility and the description's width: it
    // reads the first and replaces the second.
    leiauteLaboratorio(filtro_.tipo == QLatin1String("E"));
}

// Only the laboratory case sets the description's width; for other kinds the width already set by
// preparaVariante stands.
void TFicha_SOLEXAMEYOLT::leiauteLaboratorio(bool laboratorio)
{
    using report::px;
    for (report::Label* l : {Valor(QStringLiteral("QUANTIDADE")), tituloFilme_, Valor(QStringLiteral("TIPOEXAME")), tituloTipo_})
        if (l)
            l->enabled = !laboratorio;
    for (report::Label* l : {Valor(QStringLiteral("COLETA")), tituloColeta_})
        if (l)
            l->geometry.moveLeft(px(laboratorio ? 600 : 505));
    if (laboratorio) {
        // Up to the value column when it prints, else up to the collection.
        const bool valores = Valor(QStringLiteral("VALOR"))->enabled;
        Valor(QStringLiteral("DESCRICAO"))->geometry.setWidth(px(valores ? 308 : 478));
    }
}

/*
 * Turns a patient's past attendances into lines of plain text for a history and reads the data
 * some of them need. LePedidos and LeOftalmo fetch everything for one attendance or for a whole
 * patient at once and key it by attendance number, so a caller can look up each attendance without
 * another query. The maps from LeOftalmo use the column names that LinhasOftalmo looks up. The
 * functions keep no results between calls, and those that query run in the transaction the caller
 * passes.
 */
#include "consultation/xHistoricoLinhas.h"

#include "core/xRotinasTexto.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBRichEdit.h"

namespace historico {

QString LinhaCabecalho(const QDate& data, const QString& cid, int codigocps, const QString& dicom)
{
    QString l = QStringLiteral("Data:") + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" CID: ") + cid +
                QStringLiteral(" Atendimento nº ") + QString::number(codigocps);
    if (!dicom.isEmpty())
        l += QStringLiteral(" DICOM: ") + dicom;
    return l;
}

QString LinhaTracos()
{
    return QString(65, QLatin1Char('-'));
}

QString NomeExame(const QString& procedimento)
{
    if (procedimento.isEmpty())
        return {};
    // Keeps the first character as it is and lowers at most 99 more, so a name ends at 100
    // characters: "HEMOGRAMA COMPLETO" becomes "Hemograma completo".
    return (procedimento.left(1) + procedimento.mid(1, 99).toLower()).trimmed();
}

QStringList LinhasExames(const QStringList& procedimentos, const QString& rotulo)
{
    QStringList linhas;
    // The label goes on the first line only; the others start with 19 spaces, so the names line up
    // when the label is 19 characters long. No exams give no lines, not even the label.
    for (const QString& p : procedimentos)
        linhas << (linhas.isEmpty() ? rotulo : QString(19, QLatin1Char(' '))) + NomeExame(p);
    return linhas;
}

QStringList SelectBoletins()
{
    // The surgeon and the treatment are left joins, so a report without either still appears, with
    // null names; the attendance is required, as it supplies the patient filter. The caller must
    // bind :CODIGOPAC.
    return {
        QStringLiteral("SELECT NOTASALA1.DATA, NOTASALA1.RESUMOMEDICO, NOTASALA1.RESUMOANEST, NOTASALA1.NUMERO, "
                       "NOTASALA1.TRATAMENTO, NOTASALA1.TIPOANEST, NOTASALA1.CODIGOINT, NOTASALA1.CIRURGIAO, "
                       "TRATAMENTO.NOME, CPS1.CODIGOPAC, MEDICOS.A_NOME AS NOMEMEDICO"),
        QStringLiteral("FROM NOTASALA1"),
        QStringLiteral("JOIN CPS1 ON (CPS1.CODIGOCPS = NOTASALA1.CODIGOINT)"),
        QStringLiteral("LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = NOTASALA1.CIRURGIAO)"),
        QStringLiteral("LEFT JOIN TRATAMENTO ON (TRATAMENTO.TRATAMENTO = NOTASALA1.TRATAMENTO)"),
        QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC"),
        QStringLiteral("ORDER BY NOTASALA1.DATA DESC, NOTASALA1.NUMERO DESC"),
    };
}

QStringList LinhasBoletim(const Boletim& b, bool comAnestesia)
{
    const QString igual(48, QLatin1Char('='));
    QStringList l;
    l << QStringLiteral("BOLETIM CIRURGICO  Data: ") + b.data.date().toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral(" CPS: ") + QString::number(b.codigoint)
      << igual << QStringLiteral("Cirurgica/Procedimento: ") + b.nome
      << QStringLiteral("Cirurgião.............: ") + b.nomeMedico
      << QStringLiteral("Relatório Médico......:") + b.resumoMedico << igual;
    // The anaesthesia part needs both the caller's wish and a value that is set; its closing rule
    // goes with it, so no doubled rule appears when it is left out.
    if (comAnestesia && b.resumoAnestesia)
        l << QStringLiteral("Relatório Anestésico..:") + *b.resumoAnestesia << igual;
    l << QString();
    return l;
}

QString SufixoTipo(const QString& codigopla)
{
    // Any other code gives an empty text, so the result can be appended without a test.
    const QString t = codigopla.trimmed();
    return t == QLatin1String("1")   ? QStringLiteral(" Tipo: Eletivo")
           : t == QLatin1String("2") ? QStringLiteral(" Tipo: Emergência")
                                     : QString();
}

bool EhModeloQueixaOftalmo(const QString& texto)
{
    QString t = texto;
    // The pairs are replaced first; taking lone carriage returns first would turn each CRLF into
    // two line feeds and the comparison would fail. Only outer blanks are ignored: one ticked
    // bracket makes the text differ from the template.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.trimmed() == QStringLiteral("HMA:\n\nAMF:( )GLAUCOMA  ( )DIABETES  ( )HIPERTENSÃO  ( )OUTROS");
}

QString Plano(const db::Field* f)
{
    return f && !f->isNull() ? TextoRichEdit(ui::DBRichEdit::storedValue(*f), false) : QString();
}

QString Achatado(const db::Field* f)
{
    return f && !f->isNull() ? TextoRichEdit(ui::DBRichEdit::storedValue(*f), true) : QString();
}

bool Preenchido(const db::Field* f)
{
    // Tests the stored string without the rich-text conversion that Plano applies; text made of
    // blanks alone counts as empty.
    return f && !f->isNull() && !f->asString().trimmed().isEmpty();
}

QStringList LinhasOftalmo(const QVariantMap& o)
{
    // A column absent from the map reads as an empty string, so the block has the same nine lines
    // whatever was filled in.
    auto v = [&o](const char* campo, int largura) {
        return CompletaDireita(o.value(QString::fromLatin1(campo)).toString(), largura);
    };
    return {
        QStringLiteral("Exame Oftalmologico:"),
        QStringLiteral("Acuidade visual s/c - (OD) : 20/") + v("ACUIDADEOD", 20) + QStringLiteral("  (OE): 20/") +
            v("ACUIDADEOE", 20),
        QStringLiteral("Acuidade visual c/c - (OD) : 20/") + v("ACUIDADEOD1", 20) + QStringLiteral("  (OE): 20/") +
            v("ACUIDADEOE1", 20),
        QStringLiteral("Tonometria         -  (OD) :") + v("TONOMETRIAOD", 20) + QStringLiteral("  (OE): ") +
            v("TONOMETRIAOE", 20),
        QStringLiteral("Refração:"),
        QStringLiteral("OD: Esfera: ") + v("REFRACAOOD", 10) + QStringLiteral(" Clilindo: ") + v("REFRACAOCILOD", 10) +
            QStringLiteral(" Eixo: ") + v("REFRACAOEIXOOD", 10),
        QStringLiteral("OE: Esfera: ") + v("REFRACAOOE", 10) + QStringLiteral(" Clilindo: ") + v("REFRACAOCILOE", 10) +
            QStringLiteral(" Eixo: ") + v("REFRACAOEIXOOE", 10),
        QStringLiteral("Add.......: ") + v("ADICIONAL", 10),
        QStringLiteral(" "),
    };
}

QStringList LinhasAnamnese(const QString& anamnese)
{
    QString t = anamnese;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.isEmpty())
        return {QString()};
    QStringList l;
    for (const QString& linha : t.split(QLatin1Char('\n'))) {
        // Up to 78 characters stay whole; a line of 100 becomes pieces of 78 and 22.
        if (linha.size() < 79) {
            l << linha;
            continue;
        }
        l << linha.left(78) << linha.mid(78, 78);
    }
    return l;
}

QString Pedidos::dicom(int codigocps) const
{
    // The request's own value wins; the appointment's serves when the request has none or the
    // attendance has no request.
    const QString d = dicomPedido.value(codigocps);
    return d.isEmpty() ? dicomMarcacao.value(codigocps) : d;
}

Pedidos LePedidos(db::Database& bd, db::Transaction* tr, const QString& coluna, int chave)
{
    // Only the two known columns select; nothing else reaches the text.
    const QString c = coluna == QLatin1String("CODIGOCPS") ? QStringLiteral("CPS1.CODIGOCPS")
                                                            : QStringLiteral("CPS1.CODIGOPAC");
    Pedidos p;
    db::Statement st(bd, tr);
    st.setSql(QStringLiteral("SELECT CPS6.CODIGOCPS6, CPS6.PROCEDIMENTO, CPS6.DICOM FROM CPS6 "
                             "JOIN CPS1 ON (CPS1.CODIGOCPS = CPS6.CODIGOCPS6) WHERE ") +
              c + QStringLiteral(" = :CHAVE ORDER BY CPS6.CODIGOCPS6, CPS6.SEQUENCIA"));
    st.param(QStringLiteral("CHAVE")).setValue(chave);
    st.execute();
    while (st.next()) {
        const int cps = st.value(0).toInt();
        // Must run before the name is appended below, since an attendance still absent from nomes
        // marks its first row. With rows in SEQUENCIA order, the value kept is that of the first
        // request; null becomes empty, which lets dicom() fall back to the appointment.
        if (!p.nomes.contains(cps))
            p.dicomPedido.insert(cps, st.value(2).isNull() ? QString() : st.value(2).toString());
        p.nomes[cps] << st.value(1).toString();
    }
    st.setSql(QStringLiteral("SELECT CPS1.CODIGOCPS, MARCACAO.DICOM FROM CPS1 "
                             "JOIN MARCACAO ON (MARCACAO.NUMERO = CPS1.MARCACAO) WHERE ") +
              c + QStringLiteral(" = :CHAVE AND MARCACAO.DICOM IS NOT NULL"));
    st.param(QStringLiteral("CHAVE")).setValue(chave);
    st.execute();
    while (st.next())
        p.dicomMarcacao.insert(st.value(0).toInt(), st.value(1).toString());
    return p;
}

QHash<int, QVariantMap> LeOftalmo(db::Database& bd, db::Transaction* tr, const QString& coluna, int chave)
{
    // Any name other than CODIGOCPS selects by patient, so chave must then be a patient code.
    const QString c = coluna == QLatin1String("CODIGOCPS") ? QStringLiteral("CPS1.CODIGOCPS")
                                                            : QStringLiteral("CPS1.CODIGOPAC");
    // This order drives both the select list and the reading loop, where column 0 is the
    // attendance number and campos[i] sits at i + 1.
    static const char* const campos[] = {"ACUIDADEOD",     "ACUIDADEOE",   "ACUIDADEOD1",   "ACUIDADEOE1",
                                         "TONOMETRIAOD",   "TONOMETRIAOE", "REFRACAOOD",    "REFRACAOCILOD",
                                         "REFRACAOEIXOOD", "REFRACAOOE",   "REFRACAOCILOE", "REFRACAOEIXOOE",
                                         "ADICIONAL"};
    QStringList colunas;
    for (const char* f : campos)
        colunas << QStringLiteral("O.") + QString::fromLatin1(f);
    db::Statement st(bd, tr);
    st.setSql(QStringLiteral("SELECT O.CODIGOCPS, ") + colunas.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM CPSOFTALMO O JOIN CPS1 ON (CPS1.CODIGOCPS = O.CODIGOCPS) WHERE ") + c +
              QStringLiteral(" = :CHAVE ORDER BY O.CODIGOCPS, O.INDICE"));
    st.param(QStringLiteral("CHAVE")).setValue(chave);
    st.execute();
    QHash<int, QVariantMap> linhas;
    while (st.next()) {
        const int cps = st.value(0).toInt();
        // Rows come ordered by INDICE, so the lowest one of each attendance is kept and the later
        // ones are dropped.
        if (linhas.contains(cps))
            continue;
        QVariantMap m;
        for (int i = 0; i < int(std::size(campos)); ++i)
            m.insert(QString::fromLatin1(campos[i]), st.value(i + 1));
        linhas.insert(cps, m);
    }
    return linhas;
}

QStringList EspecialidadesDoProfissional(db::Database& bd, db::Transaction* tr, int medico)
{
    db::Statement st(bd, tr);
    st.setSql(QStringLiteral("SELECT ESPECIALIDADE FROM DEFPROF1 WHERE A_MEDICOS = :A_MEDICOS"));
    st.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    st.execute();
    QStringList l;
    while (st.next())
        l << st.value(0).toString().trimmed();
    return l;
}

QString CondicaoEspecialidades(const QString& coluna, const QStringList& especialidades, QVariantMap& valores)
{
    QStringList marcas;
    for (const QString& e : especialidades) {
        // The count before appending numbers the parameter, so two specialties give IN (:ESP0,
        // :ESP1). Their texts travel only in valores, where an entry already named that way would
        // be replaced.
        const QString nome = QStringLiteral("ESP") + QString::number(marcas.size());
        marcas << QLatin1Char(':') + nome;
        valores.insert(nome, e);
    }
    return coluna + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString AnamnesePaciente(db::Database& bd, db::Transaction* tr, int codigopac)
{
    const QVariant v = db::scalar(bd, QStringLiteral("SELECT ANAMNESE FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                                  {{QStringLiteral("CODIGOPAC"), codigopac}}, tr);
    return v.isNull() ? QString() : v.toString();
}

}  // namespace historico

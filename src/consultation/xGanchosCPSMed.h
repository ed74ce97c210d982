// What the consultation desk reaches of forms and frames that belong to libraries above
// it or not yet built: each library assigns its member in its Liga...() installer, which
// the program's entry calls. A member left empty leaves its command inert (its button
// disabled) or its frame an empty panel; tests assign stand-ins.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;
class TCad_CPSMed;

namespace db {
class DataSet;
}

// What the desk sets on the exam request print: the attendance, the requesting
// professional, the procedure type ("T" all), the print-everything switch, the
// requesting professional's scanned initials (empty: none), the printer or the preview
// and a PDF copy to write first (empty: none).
struct PedidoImpressaoExames {
    double NUMCPS = 0;
    double NotaMed = 0;
    QString MedRespon;
    QString Tipo = QStringLiteral("T");
    bool ImprimeTudo = false;
    QByteArray Assinatura;
    bool direto = false;
    QString arquivoPDF;
};

// The layouts of the attendance sheet, in the order their rules are tried.
enum class LeiauteFicha { TUPAa, Oftalmo, UPAaPareada, UPA, Padrao };

// What the desk asks of the attendance sheet's print: its layout, the printer or the
// preview, the standard sheet's section headings, and a PDF copy to write first (empty: none).
struct PedidoFichaAtendimento {
    LeiauteFicha leiaute = LeiauteFicha::Padrao;
    bool direto = false;
    bool comCabecalhos = true;
    QString arquivoPDF;
    // The professional's picture the desk chose for the standard and ophthalmology
    // sheets (null: none); unset, the sheet prints the stored one.
    std::optional<QImage> assinaturaMedico;
};

struct GanchosCPSMed {
    // ------------------------------------------------------------ specialty records
    // A record page was shown (every change of record page, the page now current): the
    // specialty pages open their datasets here and close them when another one is shown.
    std::function<void(TCad_CPSMed&, QWidget* pagina)> PaginaRegistroMudou;
    // The kit of the exams (true) or of the consumption page that Ctrl+D and Ctrl+F open
    // after starting the attendance.
    std::function<void(TCad_CPSMed&, bool exames)> KitProcedimento;
    // Datasets of the specialty records closed with the previous attendance.
    std::function<void(TCad_CPSMed&)> FechaAtendimentoAnterior;
    // The scheduling desk's room dialog ("Informe o Consultório o Qual está atendendo."):
    // the consulting room (SALA.SALA) this workstation attends in, none when cancelled.
    std::function<std::optional<int>()> InformeConsultorio;
    // The revision dialog of the patient's attendances inside the plan's revision period
    // that ends on `data`: opened (how many it lists comes back), then shown modally.
    std::function<int(int codigopac, int convenio, const QDate& data)> AbreRevisao;
    std::function<void()> MostraRevisao;
    // The day's prints of the agenda page: the professional's attendances, the agenda.
    std::function<void(int medico, const QDate& data, bool direto)> ImprimeListaAtendimentos;
    std::function<void(int medico, const QDate& data, bool direto)> ImprimeMarcacoes;
    // The oncology record of the attendance on the desk (its INDICE, 0 when none) and the
    // addition of one item to it: the protocol's columns and CPSONCO, posted by the record's
    // own rules.
    std::function<int(TCad_CPSMed&)> RegistroOncologicoAtual;
    std::function<void(TCad_CPSMed&, const QVariantMap& item)> IncluiItemOncologico;
    // The AIH report window of the current attendance, opened from the record.
    std::function<void(TCad_CPSMed&)> AbreLaudoAIH;
    // The reception's risk-classification dialog of the current attendance, modal.
    std::function<void(TCad_CPSMed&)> MostraClassificacaoRisco;

    // ------------------------------------------------------------ evolutions and the history text
    // The physician's evolution print of the record, sent to the printer or previewed.
    std::function<void(TCad_CPSMed&, bool direto)> ImprimeEvolucaoMedica;
    // The ophthalmology summary of an attendance, one text (possibly empty).
    std::function<QString(TCad_CPSMed&, int codigocps)> leituraoftalmo;
    // The oncology records that the oncology page holds at that moment.
    struct RegistroOncologia {
        QDateTime DATA1;
        int CODIGOCPS = 0;
        QString QUEIXAP, HMA, EXAMEFISICO, DIAGNOSTICO, CONDUTA;   // the editors' texts
    };
    std::function<QList<RegistroOncologia>(TCad_CPSMed&)> RegistrosOncologia;

    // ------------------------------------------------------------ account items
    // The generic equivalents of a product (stock), modal.
    std::function<void(TCad_CPSMed&, int codigomm)> ListaGenericos;

    // ------------------------------------------------------------ kits
    // The kit lookup: the kit chosen (0: none), how many times, the professional typed
    // in it (0: none) and its launch date; it starts on `lancamento`, and shows each
    // kit's value for `convenio` when that is not 0.
    struct EscolhaKit {
        int pacote = 0;
        int quantidade = 1;
        int medico = 0;
        QDate lancamento;
    };
    std::function<EscolhaKit(TCad_CPSMed&, const QDate& lancamento, int convenio)> ConsultaKits;
    // The prescription's package dialog for requests, on the attendance's date and professional;
    // its kit lookup starts on `lancamento` and shows the kits' values for `convenio` (0: none).
    std::function<void(TCad_CPSMed&, const QDate& lancamento, int convenio)> IncluirPacoteCPS6;
    // The check-list of the selectable packages' procedures: the entries ticked, none when cancelled.
    std::function<std::optional<QStringList>(TCad_CPSMed&)> SelecionaPacotes;

    // ------------------------------------------------------------ frames hosted by the desk
    // An image and document bank frame inside `pai`; `tipo` is the kind-and-key tag.
    std::function<QWidget*(QWidget* pai)> CriaBancoImagens;
    std::function<void(QWidget* quadro, const QString& tipo)> AbreBancoImagens;
    // The surgery schedule frame and its reload for a period and a professional.
    std::function<QWidget*(QWidget* pai)> CriaAgendaCirurgica;
    std::function<void(QWidget* quadro, const QDate& inicio, const QDate& fim, int medico)> AbreAgendaCirurgica;
    // A double click on a row of the frame tells `escolha` that row's professional and day.
    std::function<void(QWidget* quadro, std::function<void(int medico, const QDate& dia)> escolha)>
        AoEscolherAgendaCirurgica;
    // Its list reopened on the dates as text ("dd/mm/yyyy") and a range of professional codes.
    std::function<void(QWidget* quadro, const QString& data1, const QString& data2, const QString& medico1,
                       const QString& medico2)>
        FiltraAgendaCirurgica;
    // The nursing triage frame of the "Triagem Emerg" page and its opening for the
    // attendance on the desk, each time the page is shown.
    std::function<QWidget*(QWidget* pai)> CriaTriagemEnferm;
    std::function<void(QWidget* quadro, int codigocps)> AbreTriagemEnferm;

    // ------------------------------------------------------------ other desks and prints
    // The patient registry: brought up inside the main window, its return window set to
    // `voltar`, then include (with the appointment's name and plan proposed when given) or
    // change of patient `codigopac`. After its save or cancel it gives the screen back to
    // the child window named `voltar`.
    struct PedidoCadastro {
        bool incluir = true;
        QString voltar;
        int codigopac = 0;
        QString nome;
        int convenio = 0;
    };
    std::function<void(const PedidoCadastro&)> AbreCadastroPaciente;
    // The print of a term template (`MEMORANDO` row `indice`), titled `titulo`, previewed.
    std::function<void(const QString& titulo, int indice)> ImprimeTermo;

    // ============================================================ conclusion, emergency-care sheet,
    // account pickers, prints and exam links (one block, so merges of this header stay simple)
    // The obstetric record shown on the desk: its pending edits posted (the conclusion).
    std::function<void(TCad_CPSMed&)> GravaAvaliacaoObstetrica;
    // The gynaecology record of the desk: its pending edits posted, its attendance set to
    // `codigocps` when it has none (the conclusion).
    std::function<void(TCad_CPSMed&, int codigocps)> GravaGinecologia;
    // "Busca CID do Paciente": one of the patient's earlier codes, none when cancelled.
    std::function<std::optional<QString>(int codigopac)> ListaCIDPaciente;
    // The emergency-care sheet's print of the current attendance, previewed.
    std::function<void(QWidget* dono)> ImprimeFichaUPA;
    // The attendance sheet of the current attendance in the layout the desk chose.
    std::function<void(TCad_CPSMed&, const PedidoFichaAtendimento&)> ImprimeFichaAtendimento;
    // The oncology and obstetric sheets of the current attendance, shown.
    std::function<void(TCad_CPSMed&)> ImprimeFichaOncologia;
    std::function<void(TCad_CPSMed&)> ImprimeFichaObstetrica;
    // The sheet of all attendances, holding the history text of the patient, previewed.
    std::function<void(TCad_CPSMed&, const QString& historico)> ImprimeFichaTodos;
    // A personalised template (MEMORANDO row `indice`) titled `titulo`, previewed.
    std::function<void(const QString& titulo, int indice, bool paisagem)> ImprimeModelo;
    // The other prints of the record's menus, each on the current attendance.
    std::function<void(TCad_CPSMed&)> FichaAPAC, FichaInternacao, FichaEncaminhamento, ReceitaMedica,
        AtestadoMedico, DeclaracaoComparecimento;
    // The exam requests' type dialog ("Seleção por Tipo"), modal: the chosen type letter
    // ("T" for all); it keeps its last choice. Unassigned, every type is printed.
    std::function<QString(TCad_CPSMed&)> EscolheTipoExame;
    // The exam request print; its reprint with what it holds; the SUS request form of an attendance.
    std::function<void(TCad_CPSMed&, const PedidoImpressaoExames&)> ImprimeExames;
    std::function<void(TCad_CPSMed&)> ReimprimeExames;
    std::function<void(TCad_CPSMed&, int codigocps)> SolicitacaoExamesSUS;
    // The SUS exam request print ("SUS" of the exam tab), previewed over the request list
    // as the desk filtered it (its statement lines and bound values).
    std::function<void(TCad_CPSMed&, db::DataSet& pedidos)> ImprimeRelSUS;
};

GanchosCPSMed& Ganchos_CPSMed();

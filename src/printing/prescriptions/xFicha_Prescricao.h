// The landscape sheet of one inpatient or emergency prescription that the ward works
// from: the company heading with the attendance's and the prescription's bar codes, the
// patient and the bed at the prescription's time, the items of the eleven groups numbered
// through, twelve schedule cells per item, the legend of the nursing staff, the
// prescriber's stamp and the footer.
//
// A caller selects the prescription (SelecionaPrescricao), may load the prescriber's
// signature into `Assinatura` and enable it, set `copies`, select one part
// (SelecionaParcela) or leave the exam group out (DesativaExames), and prints, previews
// or exports it. What the sheet moves in the data module it puts back after each run.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <memory>
#include <vector>

#include "printing/prescriptions/xAprazamentoFicha.h"
#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Barcode;
class Label;
class Memo;
class Picture;
class RichText;
class Shape;
class SystemData;
}  // namespace report

// One printed row of the sheet's body, as the last run composed it.
struct ItemFichaPrescricao {
    enum Tipo { Observacao, Repouso, Titulo, Item, PedidoExame };
    Tipo tipo = Item;
    int grupo = -1;
    QString texto, obs;
    bool suspenso = false;
    bool separador = false;        // the rule over a solution or medication row
    bool alergia = false;          // the allergy icon (it wins over the high-alert one)
    bool altaVigilancia = false;
    bool comCelulas = false;
    std::array<CelulaAprazamento, 12> celulas{};
};

class TFicha_Prescricao : public report::Report {
public:
    explicit TFicha_Prescricao(TDados& dados);
    ~TFicha_Prescricao() override;

    // The prescription to print (NotaMed's selection, bound).
    void SelecionaPrescricao(int a_notamed);
    // Only the medication rows of one part: NotaMed2's selection bound to the part, and
    // `parcela` set (a part above 1 prints no stamp).
    void SelecionaParcela(int parcela);
    // The medication rows of every part again and `parcela` 0.
    void TodasParcelas();
    // Leaves the prescription's exam group out (its title and rows).
    void DesativaExames();

    int parcela = 0;
    QStringList ListaMed;   // nurses already in the legend, kept for the life of the sheet

    // Renders with the data module put back afterwards on every path, then shows, prints
    // or writes the pages.
    const report::Document& Gera();
    void Visualiza();
    void Imprime();
    bool ExportaPDF(const QString& arquivo);

    // What the last run composed (rows of the body, legend lines, justifications).
    const std::vector<ItemFichaPrescricao>& Itens() const { return itens_; }
    QStringList LinhasLegenda() const;
    QStringList Justificativas() const;
    int HorarioInicio() const { return horainicioprescricao; }

    // Datasets of the sheet; the caller may rewrite their selection lines.
    std::unique_ptr<db::DataSet> NotaMed, NotaMedDieta, NotaMed5, NotaMed4, NotaMed9, NotaMed10, NotaMed8, NotaMed6,
        NotaMed12, NotaMed2, NotaMed13, NotaMed3, ExamesCPS6;

    // Controls a caller or a test reaches.
    report::Label* w_Titulo = nullptr;        // the title line
    report::Picture* Assinatura = nullptr;    // the prescriber's scanned signature, off unless enabled
    report::Label *LabelValidade = nullptr, *Validade = nullptr, *LabelAdmissao = nullptr, *Admissao = nullptr;
    report::Label *Empresa = nullptr, *Endereco = nullptr, *Cidade = nullptr, *Cnpj = nullptr, *Telefone = nullptr,
                  *Email = nullptr;
    report::Picture* Logo = nullptr;
    report::Barcode *BarrasAtendimento = nullptr, *BarrasPrescricao = nullptr;
    report::Label *NumeroAtendimento = nullptr, *NumeroPrescricao = nullptr;
    std::array<report::Label*, 12> Horas{};
    report::Label *LeitoAla = nullptr, *Nascimento = nullptr, *LabelNomeSocial = nullptr, *NomeSocial = nullptr,
                  *Classificacao = nullptr;
    report::Memo* ListaEnfermagem = nullptr;
    report::Memo* QRJustificativa = nullptr;
    report::Label *NomeMedico = nullptr, *CRM = nullptr, *UFCRM = nullptr, *BarraCRM = nullptr;
    report::Shape* LinhaCarimbo = nullptr;
    report::Label *Digitador = nullptr, *Impresso = nullptr;
    report::SystemData *DataImpressao = nullptr, *HoraImpressao = nullptr;
    report::Label *LabelDataImpressao = nullptr, *LabelHoraImpressao = nullptr;
    report::Label *CaixaPrescricao = nullptr, *Prontuario = nullptr, *SinaisVitais = nullptr,
                  *PrescricaoRodape = nullptr;
    QMap<QString, report::Label*> Cabecalho;   // the patient block's values by column
    report::RichText *Queixa = nullptr, *ExameFisico = nullptr, *Observacao = nullptr;
    report::Label *LabelRepouso = nullptr, *Repouso = nullptr, *LabelIsolamento = nullptr, *Isolamento = nullptr;
    report::Label* TituloGrupo = nullptr;
    report::Shape* Separador = nullptr;
    report::Picture *IconeAlergia = nullptr, *IconeAltaVigilancia = nullptr;
    report::Memo* TextoItem = nullptr;
    report::Label* ObsItem = nullptr;
    std::array<report::Label*, 12> TextoCelula{};
    std::array<report::Picture*, 12> ImagemCelula{};
    report::Band *BandaQueixa = nullptr, *BandaExame = nullptr, *BandaSinais = nullptr, *BandaSumario = nullptr,
                 *BandaJustificativa = nullptr;

private:
    // Print start: the header values, the start hour and every row of the body.
    void InicioImpressao();
    void ComporItens(int prescricao, bool reduzida);
    void ComporMedicacoes(const QList<QVariantMap>& linhas);
    void ComporSolucoes(const QList<QVariantMap>& linhas);
    void TituloDoGrupo(int grupo);
    void PreencheCelulas(ItemFichaPrescricao& item, const QVariantMap& linha);
    void EntraNaLegenda(int usuario);
    QString DiasAntibiotico(const QVariantMap& linha);
    void Restaura();
    void PreparaLinha(const ItemFichaPrescricao& item);
    void RodapeAntesDeImprimir();
    void CriaDataSets();
    void Constroi();
    void ConstroiCorpo();
    void ConstroiSumario();

    TDados& dados_;
    std::vector<ItemFichaPrescricao> itens_;
    std::size_t atual_ = 0;
    int horainicioprescricao = 10;
    LayoutAprazamento layout_;
    int contador_ = 0;
    bool exameDesativado_ = false;
    bool sinaisVitais_ = false;
    bool titulosVisiveis_ = true;
    QStringList legenda_, justificativas_;
    QSet<int> alergias_;
    QString tituloDoChamador_ = QStringLiteral("Prescrição");
    int codigocps_ = 0, codigopac_ = 0, tipoAtendimento_ = 0;
    QDateTime datahora_;
    QString cpfMedico_;
};

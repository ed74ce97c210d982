// The rules of an inpatient account: its treatment periods (Dados.Inter2) with the
// receivable of a closed private-pay period, the procedure and fee items (Dados.Inter3)
// priced when their code is set and followed by their companion items after a post, and
// the material and medicine items (Dados.Inter32) priced for the period's plan.
//
// LigaRegrasInternacao attaches them to the data module's datasets (with
// TDados::Encadeia, after whatever is there). It needs the procedure item rules of
// LigaRegrasItensConta (the CBHPM value), so the start-up calls it right after that one;
// tests do the same. Whoever appends an item to Dados.Inter3, sets its CODIGOAMB and
// posts, gets the item priced, its companions added and the period's totals refreshed.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "billing/pricing/xConsultasPreco.h"
#include "billing/pricing/xLinhasDoItem.h"

class TDados;

namespace db {
class DataSet;
class Field;
}  // namespace db

void LigaRegrasInternacao(TDados& dados);
class TRegrasInternacao;
// The rules installed on `dados` (null before LigaRegrasInternacao).
TRegrasInternacao* RegrasInternacao(TDados& dados);

// Whether the logged user may change the items of a sent account and post after the
// discharge date (the right "Modificar Contas Fechadas" the login reads). The main
// window assigns it; unassigned, nobody holds the right.
std::function<bool()>& DireitoContasFechadas();

class TRegrasInternacao : public QObject {
    Q_OBJECT
public:
    explicit TRegrasInternacao(TDados& dados);
    ~TRegrasInternacao() override;

    // Treatment periods.
    void Inter2AfterInsert(db::DataSet& ds);
    void Inter2AfterEdit(db::DataSet& ds);
    void Inter2BeforePost(db::DataSet& ds);
    void Inter2AfterDelete(db::DataSet& ds);

    // Pricing of a procedure or fee item.
    void Inter3CODIGOAMBValidate(db::Field& f);
    void Inter3PORTEValidate(db::Field& f);
    void Inter3QUANTIDADEValidate(db::Field& f);

    // Life of a procedure or fee item.
    void Inter3BeforeInsert(db::DataSet& ds);
    void Inter3AfterInsert(db::DataSet& ds);
    void Inter3BeforeEdit(db::DataSet& ds);
    void Inter3AfterEdit(db::DataSet& ds);
    void Inter3BeforePost(db::DataSet& ds);
    void Inter3AfterPost(db::DataSet& ds);
    void Inter3BeforeDelete(db::DataSet& ds);
    void Inter3AfterDelete(db::DataSet& ds);
    void Inter3AfterCancel(db::DataSet& ds);
    void Inter3A_DATAValidate(db::Field& f);
    void Inter3A_HORAValidate(db::Field& f);
    void Inter3A_MEDICOSValidate(db::Field& f);
    void Inter3CODESPValidate(db::Field& f);
    void Inter3COBRARValidate(db::Field& f);
    void UNIDADENEGOCIOValidate(db::Field& f);   // of both item kinds

    // Material and medicine items.
    void Inter32CODIGOMMValidate(db::Field& f);
    void Inter32A_DATAValidate(db::Field& f);
    void Inter32A_MEDICOSValidate(db::Field& f);
    void Inter32AfterInsert(db::DataSet& ds);
    void Inter32BeforeEdit(db::DataSet& ds);
    void Inter32AfterEdit(db::DataSet& ds);
    void Inter32BeforePost(db::DataSet& ds);
    void Inter32AfterPost(db::DataSet& ds);
    void Inter32BeforeDelete(db::DataSet& ds);
    void Inter32AfterDelete(db::DataSet& ds);
    void Inter32AfterCancel(db::DataSet& ds);

    // Companions noted in one attendance's account never land in another's.
    void CPS1AfterScroll(db::DataSet& ds);

private:
    // Pricing steps of a procedure code.
    TLinha procuraServico(const QString& codigo, bool& taxa);
    // Which rows of the catalogue a lookup leaves out by their ATIVO.
    enum class FiltroAtivo { Nenhum, Inativos, InativosEPacotes };
    TLinha servicoDaTabela(int tabela, const QString& codigo, FiltroAtivo filtro);
    int tabelaHonorario();
    bool pacoteLiberado();
    void verificaPaciente(const TLinha& servico);
    double fatorFormula(const QString& codigo);
    double fatorUrgencia();
    util::Exact valorMoedaOuRecusa(int moeda, const QDate& data);
    void precificaFixo(const TLinha& s, const util::Exact& preco, double fator);
    void precificaTaxa(const TLinha& s);
    void precificaHonorario(const QString& codigo, const TLinha& s, double fator);
    void anotaCompanheiros(const QString& codigo, const TLinha& s, const util::Exact& valor);

    // Companion items after a post.
    void criaCompanheiros(const QDate& data, const QVariant& hora, int medico);
    bool criaCompanheiro(const QString& codigo, bool inativoSilencia, const QString& semLinha,
                         const QString& cadastroErrado, util::Exact valor, bool valorProprio, const QDate& data,
                         const QVariant& hora, int medico);
    void repostaPeriodoAlterado(util::Currency totalAntes);
    void voltaAoItem(db::DataSet& ds, const QVariant& chave, int linha = 0);
    void voltaAposExclusao(db::DataSet& ds, const QVariant& removida);

    // Shared steps.
    void postaPeriodoPendente();
    void guardaEnviado(bool passa);
    void guardaEnviadoGravado(db::DataSet& itens, bool passa);
    void numeraPeriodo(db::DataSet& periodo);
    bool contaEnviada();
    bool usuarioMestre();
    bool direitoContasFechadas();
    void posicionaConvenioDoPeriodo();
    void verificaDataItem(const QDate& data);
    bool glosaParticular();
    bool exportaParticular();
    void verificaProfissional(db::DataSet& ds, const QVariant& codigo, const QString& campoNome,
                              const QString& textoInativo, const QString& prefixoRestrito);
    void exportaReceber(db::DataSet& periodo);
    QString unidadeNegocioPadrao();
    int tipoAtendimento();
    [[noreturn]] void recusa();

    TDados& d;
    TConsultasPreco sql_;
    // The item's patient, professional, holiday and currency rows, lent to its companions.
    TLinhasDoItem linhasDoItem_{sql_};
    // The key of the item whose edit began (the cursor returns to it after the post).
    QVariant chaveEditada_;
    int parcelaSugerida_ = 0;   // the number a new period was shown with
    QVariant chaveEditada32_;
    bool criandoCompanheiros_ = false;
    // The default business unit, read once for the companions of one item's save.
    std::optional<QString> unidadeDosCompanheiros_;
    // The catalogue row of the item's last accepted code: the post notes its companions.
    TLinha servicoItem_;
    // The catalogue row a companion is being posted with, and the table and code it was
    // read by: the companion's own pricing finds its code there instead of reading it again.
    struct ServicoDoCompanheiro {
        int tabela = 0;
        QString codigo;
        TLinha linha;
    };
    std::optional<ServicoDoCompanheiro> servicoDoCompanheiro_;
    QVariant atendimentoVisto_;   // the attendance Dados.CPS1 stood on at its last move
};

-- The printable items of a prescription (NOTAMED.A_NOTAMED), in print order, the group
-- changing with TIPO: diet, monitoring, controls, oxygen, nebulisation, ventilation,
-- physiotherapy, solutions, medications ('Medicacao'), other items. INDICE is the item's
-- key in its table (NOTAMED2.SEQUENCIA for the medication lines); PACOTE the kit of a
-- medication line; QX1 to QX12 the users who scheduled each slot.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE PRESCRICAO (
    A_NOTAMED INTEGER)
RETURNS (
    INDICE INTEGER,
    TIPO VARCHAR(30),
    DESCRICAO VARCHAR(300),
    OK1 CHAR(1), OK2 CHAR(1), OK3 CHAR(1), OK4 CHAR(1), OK5 CHAR(1), OK6 CHAR(1),
    OK7 CHAR(1), OK8 CHAR(1), OK9 CHAR(1), OK10 CHAR(1), OK11 CHAR(1), OK12 CHAR(1),
    SENECESSARIO CHAR(1),
    SUSPENSO CHAR(1),
    PACOTE INTEGER,
    QX1 INTEGER, QX2 INTEGER, QX3 INTEGER, QX4 INTEGER, QX5 INTEGER, QX6 INTEGER,
    QX7 INTEGER, QX8 INTEGER, QX9 INTEGER, QX10 INTEGER, QX11 INTEGER, QX12 INTEGER)
AS
BEGIN
    SENECESSARIO = NULL;
    PACOTE = NULL;

    TIPO = 'Dieta';
    FOR SELECT D.CODIGO, TRIM(COALESCE(D.DIETA, '')), D.SUSPENSO,
               D.OK1, D.OK2, D.OK3, D.OK4, D.OK5, D.OK6, D.OK7, D.OK8, D.OK9, D.OK10, D.OK11, D.OK12,
               D.QX1, D.QX2, D.QX3, D.QX4, D.QX5, D.QX6, D.QX7, D.QX8, D.QX9, D.QX10, D.QX11, D.QX12
          FROM NOTAMEDDIETA D WHERE D.PRESCRICAO = :A_NOTAMED ORDER BY D.CODIGO
          INTO :INDICE, :DESCRICAO, :SUSPENSO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO SUSPEND;

    TIPO = 'Monitorização';
    FOR SELECT M.SEQUENCIA, TRIM(COALESCE(M.MONITORIZACAO, '') || COALESCE(', ' || NULLIF(TRIM(M.INTERVALO), ''), '')),
               M.SUSPENSO,
               M.OK1, M.OK2, M.OK3, M.OK4, M.OK5, M.OK6, M.OK7, M.OK8, M.OK9, M.OK10, M.OK11, M.OK12,
               M.QX1, M.QX2, M.QX3, M.QX4, M.QX5, M.QX6, M.QX7, M.QX8, M.QX9, M.QX10, M.QX11, M.QX12
          FROM NOTAMED5 M WHERE M.PRESCRICAO = :A_NOTAMED ORDER BY M.SEQUENCIA
          INTO :INDICE, :DESCRICAO, :SUSPENSO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO SUSPEND;

    TIPO = 'Controles';
    FOR SELECT C.SEQUENCIA, TRIM(COALESCE(C.CONTROLE, '') || COALESCE(', ' || NULLIF(TRIM(C.INTERVALO), ''), '')
                                 || COALESCE(', ' || NULLIF(TRIM(C.OBSERVACAO), ''), '')),
               C.SUSPENSO,
               C.OK1, C.OK2, C.OK3, C.OK4, C.OK5, C.OK6, C.OK7, C.OK8, C.OK9, C.OK10, C.OK11, C.OK12,
               C.QX1, C.QX2, C.QX3, C.QX4, C.QX5, C.QX6, C.QX7, C.QX8, C.QX9, C.QX10, C.QX11, C.QX12
          FROM NOTAMED4 C WHERE C.PRESCRICAO = :A_NOTAMED ORDER BY C.SEQUENCIA
          INTO :INDICE, :DESCRICAO, :SUSPENSO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO SUSPEND;

    TIPO = 'Oxigenioterapia';
    FOR SELECT O.SEQUENCIA, 'Oxigênio a ' || TRIM(COALESCE(O.QUANTIDADE, ''))
                            || COALESCE(', administrado sob ' || NULLIF(TRIM(O.TIPO), ''), ''),
               O.SUSPENSO,
               O.OK1, O.OK2, O.OK3, O.OK4, O.OK5, O.OK6, O.OK7, O.OK8, O.OK9, O.OK10, O.OK11, O.OK12,
               O.QX1, O.QX2, O.QX3, O.QX4, O.QX5, O.QX6, O.QX7, O.QX8, O.QX9, O.QX10, O.QX11, O.QX12
          FROM NOTAMED9 O WHERE O.PRESCRICAO = :A_NOTAMED ORDER BY O.SEQUENCIA
          INTO :INDICE, :DESCRICAO, :SUSPENSO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO SUSPEND;

    TIPO = 'Nebulização';
    FOR SELECT N.SEQUENCIA, TRIM(COALESCE(N.TIPO, '') || COALESCE(', c/ ' || NULLIF(TRIM(N.GAS), ''), '')
                                 || COALESCE(', ' || NULLIF(TRIM(N.INTERVALO), ''), '')),
               N.SUSPENSO,
               N.OK1, N.OK2, N.OK3, N.OK4, N.OK5, N.OK6, N.OK7, N.OK8, N.OK9, N.OK10, N.OK11, N.OK12,
               N.QX1, N.QX2, N.QX3, N.QX4, N.QX5, N.QX6, N.QX7, N.QX8, N.QX9, N.QX10, N.QX11, N.QX12
          FROM NOTAMED10 N WHERE N.PRESCRICAO = :A_NOTAMED ORDER BY N.SEQUENCIA
          INTO :INDICE, :DESCRICAO, :SUSPENSO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO SUSPEND;

    TIPO = 'Ventilação';
    FOR SELECT V.SEQUENCIA, TRIM(COALESCE(V.TIPO, '') || COALESCE(', ' || NULLIF(TRIM(V.ASSISTIDA), ''), '')
                                 || COALESCE(', ' || NULLIF(TRIM(V.MARCA), ''), '')),
               V.SUSPENSO,
               V.OK1, V.OK2, V.OK3, V.OK4, V.OK5, V.OK6, V.OK7, V.OK8, V.OK9, V.OK10, V.OK11, V.OK12,
               V.QX1, V.QX2, V.QX3, V.QX4, V.QX5, V.QX6, V.QX7, V.QX8, V.QX9, V.QX10, V.QX11, V.QX12
          FROM NOTAMED8 V WHERE V.PRESCRICAO = :A_NOTAMED ORDER BY V.SEQUENCIA
          INTO :INDICE, :DESCRICAO, :SUSPENSO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO SUSPEND;

    TIPO = 'Fisioterapia';
    FOR SELECT F.SEQUENCIA, TRIM(COALESCE(F.FISIOTERAPIA, '') || COALESCE(', ' || NULLIF(TRIM(F.INTERVALO), ''), '')),
               F.SUSPENSO,
               F.OK1, F.OK2, F.OK3, F.OK4, F.OK5, F.OK6, F.OK7, F.OK8, F.OK9, F.OK10, F.OK11, F.OK12,
               F.QX1, F.QX2, F.QX3, F.QX4, F.QX5, F.QX6, F.QX7, F.QX8, F.QX9, F.QX10, F.QX11, F.QX12
          FROM NOTAMED6 F WHERE F.PRESCRICAO = :A_NOTAMED ORDER BY F.SEQUENCIA
          INTO :INDICE, :DESCRICAO, :SUSPENSO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO SUSPEND;

    TIPO = 'Solução para Venoclise';
    FOR SELECT S.SEQUENCIA, TRIM(COALESCE(S.SOLUCAO, '') || COALESCE(', ' || NULLIF(TRIM(S.APRESENTACAO), ''), '')
                                 || COALESCE(', em ' || NULLIF(TRIM(S.EQUIPO), ''), '')
                                 || COALESCE(' ' || NULLIF(TRIM(S.LIVRO), ''), '')),
               S.SUSPENSO,
               S.OK1, S.OK2, S.OK3, S.OK4, S.OK5, S.OK6, S.OK7, S.OK8, S.OK9, S.OK10, S.OK11, S.OK12,
               S.QX1, S.QX2, S.QX3, S.QX4, S.QX5, S.QX6, S.QX7, S.QX8, S.QX9, S.QX10, S.QX11, S.QX12
          FROM NOTAMED12 S WHERE S.PRESCRICAO = :A_NOTAMED ORDER BY S.SEQUENCIA
          INTO :INDICE, :DESCRICAO, :SUSPENSO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO SUSPEND;

    TIPO = 'Medicacao';
    FOR SELECT N.SEQUENCIA,
               TRIM(COALESCE(N.MEDICAMENT, '') || ' ' || COALESCE(N.POSOLOGIA, '')),
               N.OK1, N.OK2, N.OK3, N.OK4, N.OK5, N.OK6, N.OK7, N.OK8, N.OK9, N.OK10, N.OK11, N.OK12,
               N.SENECESSARIO, N.SUSPENSO, N.A_KITS,
               N.QX1, N.QX2, N.QX3, N.QX4, N.QX5, N.QX6, N.QX7, N.QX8, N.QX9, N.QX10, N.QX11, N.QX12
          FROM NOTAMED2 N
         WHERE N.A_NOTAMED = :A_NOTAMED
         ORDER BY N.ORDEM, N.SEQUENCIA
          INTO :INDICE, :DESCRICAO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :SENECESSARIO, :SUSPENSO, :PACOTE,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO
        SUSPEND;

    TIPO = 'Outros Itens';
    SENECESSARIO = NULL;
    SUSPENSO = NULL;
    PACOTE = NULL;
    FOR SELECT T.SEQUENCIA, TRIM(COALESCE(T.DESCRICAO, '')),
               T.OK1, T.OK2, T.OK3, T.OK4, T.OK5, T.OK6, T.OK7, T.OK8, T.OK9, T.OK10, T.OK11, T.OK12,
               T.QX1, T.QX2, T.QX3, T.QX4, T.QX5, T.QX6, T.QX7, T.QX8, T.QX9, T.QX10, T.QX11, T.QX12
          FROM NOTAMED13 T WHERE T.PRESCRICAO = :A_NOTAMED ORDER BY T.SEQUENCIA
          INTO :INDICE, :DESCRICAO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO SUSPEND;
END^
SET TERM ; ^

-- The printable items of a prescription (NOTAMED.A_NOTAMED), in print order, the group
-- changing with TIPO. INDICE is the item's key in its table (NOTAMED2.SEQUENCIA for the
-- medication lines, TIPO 'Medicacao'); PACOTE the kit of a medication line; QX1 to QX12
-- the users who scheduled each slot.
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
    FOR SELECT N.SEQUENCIA, 'Medicacao',
               TRIM(COALESCE(N.MEDICAMENT, '') || ' ' || COALESCE(N.POSOLOGIA, '')),
               N.OK1, N.OK2, N.OK3, N.OK4, N.OK5, N.OK6, N.OK7, N.OK8, N.OK9, N.OK10, N.OK11, N.OK12,
               N.SENECESSARIO, N.SUSPENSO, N.A_KITS,
               N.QX1, N.QX2, N.QX3, N.QX4, N.QX5, N.QX6, N.QX7, N.QX8, N.QX9, N.QX10, N.QX11, N.QX12
          FROM NOTAMED2 N
         WHERE N.A_NOTAMED = :A_NOTAMED
         ORDER BY N.ORDEM, N.SEQUENCIA
          INTO :INDICE, :TIPO, :DESCRICAO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :SENECESSARIO, :SUSPENSO, :PACOTE,
               :QX1, :QX2, :QX3, :QX4, :QX5, :QX6, :QX7, :QX8, :QX9, :QX10, :QX11, :QX12
    DO
        SUSPEND;
END^
SET TERM ; ^

-- An attendance may carry several AIHs: the key of CPSSUSAIH moves from the attendance
-- to the AIH number. A row without a number takes the attendance's code in 13 digits, as
-- a new AIH does. Two attendances holding one number stop the migration at the unique
-- index, before anything else changed: once the numbers are mended it runs again.
UPDATE CPSSUSAIH SET AIH_NUM_AIH = LPAD(CAST(CODIGOCPS AS VARCHAR(13)), 13, '0')
    WHERE AIH_NUM_AIH IS NULL OR TRIM(AIH_NUM_AIH) = '';

CREATE UNIQUE INDEX CPSSUSAIH_NUMERO_UNICO ON CPSSUSAIH (AIH_NUM_AIH);
DROP INDEX CPSSUSAIH_NUMERO_UNICO;

-- The engine makes an existing column NOT NULL only through a domain that says so.
CREATE DOMAIN DM_AIH_NUM_AIH AS VARCHAR(13) NOT NULL;
ALTER TABLE CPSSUSAIH ALTER AIH_NUM_AIH TYPE DM_AIH_NUM_AIH;

ALTER TABLE CPSSUSAIH DROP CONSTRAINT PK_CPSSUSAIH;
ALTER TABLE CPSSUSAIH ADD CONSTRAINT PK_CPSSUSAIH PRIMARY KEY (AIH_NUM_AIH);

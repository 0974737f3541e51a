/* table, variables and control flow */ Set NOCOUNT ON
Create Table [dbo].[TBLFUZZ] (ID INTEGER NOT NULL IDENTITY(1,1), AD NVARCHAR(32) DEFAULT N'x', TARIH DATETIME, TUTAR DECIMAL(18,4), RESIM IMAGE, PRIMARY KEY(ID))
Create Index TBLFUZZ_AD On TBLFUZZ (AD)
Declare @a Int, @b nVarChar(10) = N'Şeker''li', @d DateTime
Set DateFormat DMY
Set @d = '14.12.2026 09:30'
Insert Into TBLFUZZ (AD, TARIH, TUTAR, RESIM) Values (@b, @d, 12.5, 0x0AFF), (N'[b]', '01.01.2026', -1e3, NULL)
Insert Into TBLFUZZ (AD, TUTAR) Select 'a' + CAST(1 AS VARCHAR(5)), 1 Union All Select LEFT('bcd', 2), 2
IF NOT EXISTS (Select * From INFORMATION_SCHEMA.TABLES Where TABLE_NAME = 'TBLFUZZ') Select 1
Select @a = Max(ID) From TBLFUZZ WITH (NOLOCK)
Update TBLFUZZ Set TUTAR = (Select ISNULL(Sum(T.TUTAR), 0) From TBLFUZZ T Where T.ID < TBLFUZZ.ID) Where ID Between 1 And @a
Alter Table TBLFUZZ Add NOTU NVARCHAR(64)
Delete From TBLFUZZ Where AD Like N'%x%' Or ID In (7, 8) -- line comment
Select TOP (2) ID, CASE WHEN TUTAR > 0 THEN 'P' ELSE 'N' END As K, CONVERT(VARCHAR(19), TARIH, 120) As T, DATALENGTH(AD) As L, YEAR(TARIH) As Y, ROUND(ABS(TUTAR), 2) As R, COUNT(*) As C From dbo.TBLFUZZ Group By ID, TUTAR, TARIH, AD Having Count(*) > 0 Order By ID Desc

object FormLemvary: TFormLemvary
  Left = 0
  Top = 0
  Width = 794
  Height = 620
  Caption = 'Sledování aktuálního stavu nabídky jednotlivých poboček'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  Scaled = False
  OnClose = FormClose
  OnShow = FormShow
  object Panel1: TPanel
    Left = 0
    Top = 560
    Width = 786
    Height = 33
    Align = alBottom
    TabOrder = 0
    object LabelAktualizace: TLabel
      Left = 136
      Top = 8
      Width = 240
      Height = 16
      AutoSize = False
      Caption = 'Aktualizováno:  1.4.2004  (12.30.50)'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clNavy
      Font.Height = -13
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
    end
    object Label2: TLabel
      Left = 705
      Top = 1
      Width = 80
      Height = 31
      Align = alRight
      AutoSize = False
      Caption = 'AutoNabídka'#13#10'verze: 5.4.2004'
      WordWrap = True
    end
    object BitBtn2: TBitBtn
      Left = 7
      Top = 3
      Width = 105
      Height = 28
      Caption = 'Nastavení'
      TabOrder = 0
      OnClick = BitBtn2Click
      Glyph = ':/icons/settings.png'
      NumGlyphs = 2
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 40
    Width = 786
    Height = 520
    Align = alClient
    TabOrder = 1
    object WebBrowser1: TWebBrowser
      Left = 1
      Top = 1
      Width = 784
      Height = 518
      Align = alClient
      TabOrder = 0
    end
  end
  object Panel3: TPanel
    Left = 0
    Top = 0
    Width = 786
    Height = 40
    Align = alTop
    TabOrder = 2
    object BitBtn1: TBitBtn
      Left = 4
      Top = 2
      Width = 75
      Height = 36
      Caption = 'Zpět'
      TabOrder = 0
      OnClick = BitBtn1Click
      Glyph = ':/icons/back.png'
      NumGlyphs = 2
    end
    object BitBtn3: TBitBtn
      Left = 79
      Top = 2
      Width = 78
      Height = 36
      Caption = 'Dopředu'
      TabOrder = 1
      OnClick = BitBtn3Click
      Glyph = ':/icons/forward.png'
      NumGlyphs = 2
    end
    object BitBtn4: TBitBtn
      Left = 174
      Top = 2
      Width = 75
      Height = 36
      Hint = 'Zastavit načítání nabídky'
      Caption = 'Stop'
      ShowHint = True
      TabOrder = 2
      OnClick = BitBtn4Click
      Glyph = ':/icons/stop.png'
      NumGlyphs = 2
    end
    object BitBtn6: TBitBtn
      Left = 249
      Top = 2
      Width = 91
      Height = 36
      Hint = 'Načtení aktuálního stavu nabídky pobočky'
      Caption = 'Aktualizuj'
      ShowHint = True
      TabOrder = 3
      OnClick = BitBtn6Click
      Glyph = ':/icons/refresh.png'
      NumGlyphs = 2
    end
    object Panel4: TPanel
      Left = 375
      Top = 1
      Width = 410
      Height = 38
      Align = alRight
      TabOrder = 4
      object Shape1: TShape
        Left = 3
        Top = 3
        Width = 404
        Height = 32
        Brush.Color = 10092543
        Pen.Color = clNavy
        Pen.Width = 2
      end
      object Label1: TLabel
        Left = 7
        Top = 10
        Width = 210
        Height = 19
        Caption = 'Aktuální nabídka pobočky: '
        Font.Charset = EASTEUROPE_CHARSET
        Font.Color = clNavy
        Font.Height = -16
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Transparent = True
      end
      object KComboBoxPobocka: TKComboBox
        Left = 221
        Top = 7
        Width = 183
        Height = 24
        TabOrder = 0
        Color = clWhite
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clRed
        Font.Height = -15
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        Style = csDropDownList
        ItemHeight = 16
        OnChange = KComboBoxPobockaChange
        ColorOnDisabled = clBtnFace
        ColorOnFocus = 10092543
        ColorOnFocusActive = True
        KeyLikeTab = [keyInLine, keyEnter, keyDownUp]
        Version = '1.18'
      end
    end
  end
  object Timer1: TTimer
    Interval = 600000
    OnTimer = Timer1Timer
  end
end

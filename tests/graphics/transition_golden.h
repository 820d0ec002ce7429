/*
 * Holds the expected 64-bit sums for the golden test, one row per transition with four frames in
 * each. The test counts effect numbers up from 0, repaints the destination with the old picture
 * and seeds the noise with 1 before each frame, then hashes the result and looks up the row by
 * that same number. A sum therefore does not hang on pixels or noise left over from earlier
 * frames. With NUPIRA_PRINT_GOLDEN set to any value, even 0, the same loop prints a whole table in
 * this layout and skips the comparisons, so a printing run passes whatever the frames look like.
 */
#pragma once
// Checksums of the transition frames of test_transition_golden.cpp.
#include <cstdint>

#include "graphics/transition.h"

// The rows are filled by position, and the test prints them as three sums in inner braces followed
// by one more, so a change to the order or number of members must be made in its printf and in the
// table too. Each sum takes the bytes of a pixel lowest first, with an XOR and a multiplication by
// an odd number per byte. A frame that differs in a single byte thus always gets another sum, but
// the sum cannot tell where the frame changed or by how much.
struct GoldenRow {
  // Entry i belongs to phase 64 * (i + 1), so screen[1] is the frame at 128. The source has the
  // same 640 x 480 size as the destination. Phases outside these three have no sum, so a change
  // that shows only at the very start or end of a transition goes unnoticed here. Three equal
  // entries are not a copying slip: rows 0, 1, 2 and 70 repeat one sum because their frames come
  // out the same at all three phases.
  uint64_t screen[3];  // phases 64, 128, 192, mode 0, at the origin
  // The sum runs over the destination, not just the figure's box of columns 220 to 419 and rows 0
  // to 299, so a pixel written beside the box changes it as well. The figure's alpha is 255 - 3 *
  // |x - 100|, held at 0 or above: 255 at x = 100, 75 at x = 40 and 0 from x = 15 outwards. Errors
  // in blending partial alpha can therefore show here. With one phase per effect, a fault confined
  // to another phase of the figure does not.
  uint64_t figure;     // the 200 x 300 figure at (220, 0), phase 128, mode 3
};

// The index is the effect number; the names at the row ends are plain comments that nothing
// checks, so a row put in the middle shifts every later one. Rows missing at the end compile as
// zeros and fail the comparison, while rows beyond kTransitionCount do not compile. Some sums
// recur across effects where the frames agree: screen[2] of row 33 equals screen[1] of row 47.
// Being const at namespace scope, the table is private to each source file that includes it. Look
// at the new frames before pasting in a printed table, since printing accepts them as they are.
const GoldenRow kGolden[kTransitionCount] = {
    {{0x62723d11056d46b3ull, 0x62723d11056d46b3ull, 0x62723d11056d46b3ull}, 0x78fe18c328b7c050ull},  // 0 MirrorH
    {{0x62723d11056d46b3ull, 0x62723d11056d46b3ull, 0x62723d11056d46b3ull}, 0x78fe18c328b7c050ull},  // 1 MirrorH
    {{0xddf9626d088fef13ull, 0xddf9626d088fef13ull, 0xddf9626d088fef13ull}, 0x01514fe467ed9d8cull},  // 2 MirrorV
    {{0xd3b2295c6cdbf973ull, 0xaa87c25ccb06fc63ull, 0x07b27bd349b6ea53ull}, 0xec0b1a5c99152ca0ull},  // 3 BulgeH
    {{0x002ef2da043fcef3ull, 0x5869d0ad07dfd453ull, 0x7ff35984b7f9ec43ull}, 0x88b55cbacd57a221ull},  // 4 BulgeV
    {{0x31807ef4e8fce2e4ull, 0x93c2e31da3576d39ull, 0x4b487241efc66cecull}, 0xc57348ee685db04cull},  // 5 ShakeRows
    {{0x54009d57d27043c3ull, 0xdc62babca6a1e273ull, 0xa3124e7f4492d783ull}, 0xbb2120c378332993ull},  // 6 NoiseSettle
    {{0x20c090e9725c77e7ull, 0xad4baffee1bcceabull, 0x40c4200ecf14c620ull}, 0xadeac0076038afacull},  // 7 Dissolve
    {{0xf3f85a338d03cf7eull, 0x54ae9a2df2508700ull, 0x49d2acd9e63ead9cull}, 0x015af477433b23c7ull},  // 8 DissolveDown
    {{0x6623d21ba20a6b96ull, 0x5272f671d54c18c1ull, 0x0e0fcc960a173f9aull}, 0x756dddffdd5eaa09ull},  // 9 DissolveUp
    {{0x551c59ad91722a38ull, 0x2f40a0d57d17fda5ull, 0x32c11415e5645870ull}, 0xecdee9679e1c7b27ull},  // 10 DissolveRight
    {{0x43f41b749174b352ull, 0x6f52de0c9f2e8f20ull, 0x7fe2661f32f4a5fdull}, 0x75cc06bba41d87f3ull},  // 11 DissolveLeft
    {{0x2e2a81435d528466ull, 0x0932e52459ffd430ull, 0xe8eb2ae20cf5ac99ull}, 0x8a500bc08bbbcd19ull},  // 12 SquareCentre
    {{0x904c85c1536114cbull, 0x184a376c9da569b1ull, 0x99a9fd547f5b3f71ull}, 0x7ff204a8fce7e229ull},  // 13 SquareTopLeft
    {{0xc6e1017564662e68ull, 0x605dce1a7fe7f4d3ull, 0x1c5aad3d6740b939ull}, 0x0a19f4d37fac90c0ull},  // 14 SquareTopRight
    {{0xcd48e19cc239ed7full, 0x1502b43b48aac0feull, 0x99a9fd547f5b3f71ull}, 0x1ed2e258f6d3f22cull},  // 15 SquareBottomLeft
    {{0x729dd1ab75e7e256ull, 0x535d4aea6dc0a75bull, 0x1c5aad3d6740b939ull}, 0x32fe94973feeeb2bull},  // 16 SquareBottomRight
    {{0xae0e567cc9e5fb13ull, 0xfaa615751aa97694ull, 0x0b568fe72bc26820ull}, 0x8d6a6c7311300a3bull},  // 17 InterlaceWipe
    {{0x39ff3729a17befd8ull, 0x17aa5f4c48a8ffc6ull, 0x42edebfbd48e9c7eull}, 0x94d1a61f12a25eecull},  // 18 InterlaceWipeV
    {{0x22aa1d7a01eea5f7ull, 0xc4ef0d0fc20896e7ull, 0xf3c7fa4667938085ull}, 0x19078acc8b134b3eull},  // 19 InterlaceWipe2
    {{0x2eb2f15deea0d026ull, 0xb80fe2bd538da2cfull, 0x51f0b2d83ea91746ull}, 0x11116474be234c1aull},  // 20 InterlaceWipe2V
    {{0x7d668f97369f51bbull, 0x8bb928eff1f81086ull, 0x52f0856b331ebf2bull}, 0xb4a5c4bd951d7f32ull},  // 21 DissolveRadial
    {{0x15440b27ca2097ebull, 0xb3f4b0372fe76bd3ull, 0x3d25ab0a43d48460ull}, 0x942ec2bbefe02031ull},  // 22 TornWipeDown
    {{0x0766f472e8b888daull, 0x4480526725318ec8ull, 0x0272ec8bcfa86ad2ull}, 0xd7c1a7c49834d38eull},  // 23 TornWipeUp
    {{0xfa4de42cfc52e61bull, 0xb7baf07b0a57eeb9ull, 0x93bf1c658040ee20ull}, 0x82be67b1cabc45e2ull},  // 24 WaveWide
    {{0x8a285d569d8d41f7ull, 0x23e3a86a12e42255ull, 0xf63d82f0ab6ca62dull}, 0x06009c94be1e4449ull},  // 25 WaveWideShifted
    {{0x51b71c0cf0d40b79ull, 0x95db35c1d3734203ull, 0x574c89e18cab2428ull}, 0x6daad91bbbb40453ull},  // 26 WaveNarrow
    {{0x9333cc8c3e20706bull, 0x0d8f315098b05d61ull, 0x232377f342928442ull}, 0xa59fc100a4e18dcfull},  // 27 WaveNarrowShifted
    {{0x6d964f50d76a9b2aull, 0xc596598d05bab7f4ull, 0x1e50f9e80185ad04ull}, 0x5f65ce6e7258b758ull},  // 28 DiscTop
    {{0x4c405abfb4717107ull, 0x3f45fbbb83b6a2faull, 0x573988c115fcc83dull}, 0xa5d03856e752096full},  // 29 DiscBottom
    {{0x96c74c09733c35f7ull, 0xeba4bb36f0e343abull, 0xabe65ce22ae13147ull}, 0x379d4c5feb7219acull},  // 30 DiscLeft
    {{0x6a94f2baa34771d4ull, 0x5123157703724fc4ull, 0x8dd2f6421ef8cf6full}, 0x53ce4b8a0e6b6db5ull},  // 31 DiscRight
    {{0x4da4eea9384c9523ull, 0x27ad30d450c0c135ull, 0x8b7641ff4e389713ull}, 0x68357b1fd7806664ull},  // 32 DiscCentre
    {{0x359b663473e165ebull, 0x1ce1ade9333b304bull, 0x57779e88d501c47bull}, 0xaa0dafc3a98507b9ull},  // 33 GridSquares4
    {{0x55f863013d851b6eull, 0xc47367f535f82405ull, 0xbbab2757ac016548ull}, 0x939f7aa6daea92caull},  // 34 GridSquares8
    {{0xf50e7d3a3e258723ull, 0xd2b1d288427a111dull, 0x8894796ba666c12bull}, 0x9a91929d47ddd1fdull},  // 35 GridSquares16
    {{0xeadfc50cacd01f4cull, 0xecccb03ff11e52abull, 0x0a9a839f23d0ef22ull}, 0x56eacb996e9df8ebull},  // 36 BlindsV8
    {{0xa4ecf37312f68fadull, 0xb774f927c73f6a6eull, 0x56be316d374e85c1ull}, 0x5b2483f5b0dd84aaull},  // 37 BlindsV8Reverse
    {{0x5d9f026108128bedull, 0x7b09a91e29fc42a3ull, 0xbb19345b37c15bf7ull}, 0xffc0e844c8acfa46ull},  // 38 BlindsV16
    {{0x7da7795df53d517aull, 0x3c87e938c0ede31cull, 0x7fb6635de385ec7bull}, 0x3f6a388918190bc7ull},  // 39 BlindsV16Reverse
    {{0x0bf94478163581d8ull, 0x5dd49acdc6dd541bull, 0x72936421712840b2ull}, 0x889e8439ba6cfb0bull},  // 40 BlindsH8
    {{0xe94d539ecd492db5ull, 0x1bc202e0f18b942aull, 0x0424a1ea12ca6981ull}, 0x7ee50287cf75aceaull},  // 41 BlindsH8Reverse
    {{0xc58db3496241d689ull, 0x6ef71b2ac0c89c7bull, 0x822624d76bcb132bull}, 0xfab7a1c5f8b4edf5ull},  // 42 BlindsH16
    {{0x0c0388f18a7d79eeull, 0x83a518fec6494b74ull, 0x18fb3e91a8fc80b3ull}, 0x8ba832149f3e5194ull},  // 43 BlindsH16Reverse
    {{0xfc64ec74d0507973ull, 0x9e867e8beb0b0ac5ull, 0x63b54edeaea82ef3ull}, 0x46d9c5f4ff33e07aull},  // 44 BlindsDiagonal8
    {{0x7125a8291ec63fb1ull, 0x646ae2ccf848122full, 0xd4a882ee04699b67ull}, 0x59bf236cf4c91129ull},  // 45 BlindsDiagonal16
    {{0xa10037e3a8f19777ull, 0xe5dcc58b3f5b9663ull, 0x5099dec89fc0d90full}, 0xaa508103b216ea66ull},  // 46 SpiralDitherIn1
    {{0xa2143fbe724c70e3ull, 0x57779e88d501c47bull, 0x6714d587b45f94e9ull}, 0x21b42e414d85588bull},  // 47 SpiralDitherOut1
    {{0xa9e3416c038e9815ull, 0xac82fa6fd7831983ull, 0x3c20d8c275329afeull}, 0xbd34dd08ca2d4669ull},  // 48 SpiralDitherIn2
    {{0xf42b78e296cf158dull, 0xbbab2757ac016548ull, 0xd0a5d51a2c980b05ull}, 0x4733e1878a8e9a92ull},  // 49 SpiralDitherOut2
    {{0xa0fef06001d128c7ull, 0x25f019a4b0a1e8adull, 0xffacdbb839311ecdull}, 0x1fe90f8241b8cae7ull},  // 50 SpiralDitherIn4
    {{0xa407f2d98661661cull, 0x8894796ba666c12bull, 0x409327c2bafc490full}, 0x28377a79b7536097ull},  // 51 SpiralDitherOut4
    {{0x3ffe1e4b8d76ab98ull, 0x78b5d4e9f42b084eull, 0x2caf0c99bf6db0e4ull}, 0x5da6433fb5a40316ull},  // 52 SpiralDitherIn8
    {{0xbfc8717e49123492ull, 0x7b2ac2759c64a16bull, 0x1210e4317bcd08cbull}, 0x8f0a48720a7320ceull},  // 53 SpiralDitherOut8
    {{0x9ecb7e783edf45c9ull, 0x2a3938105f155040ull, 0x3227e53988d5d1efull}, 0xf311c5b75ed7ff3dull},  // 54 CrossFade
    {{0xf3885315af6db2ccull, 0x40162f3b2ba59d91ull, 0xb1a4e34a5270d0cbull}, 0x0f15bf74801f9b1cull},  // 55 ScatterIn
    {{0xf8e667a5ead17dd8ull, 0xca7278ad28d67260ull, 0xa5c98897c72e2daeull}, 0x1817f64e06030ca3ull},  // 56 BurstIn
    {{0xcf4ec3da9d7af5fdull, 0x825f28448eff81c3ull, 0x8c1be774555fb98aull}, 0x18eb74fbd3bf8cadull},  // 57 BurstInFine
    {{0xb390f5c543e2b97full, 0x3d9b253aea3e4111ull, 0x6639e4a49047b105ull}, 0x0ceb1a74a9976fceull},  // 58 BurstSwing
    {{0xb89287c3fafe7f5cull, 0xf13481bdd2a17a34ull, 0x240016a9d9a2b37bull}, 0xe29cc373bbb5d07cull},  // 59 SwirlIn
    {{0x753c7e9edd5849c3ull, 0x508c702f2dd8ce95ull, 0x8940f626ed9bf13cull}, 0x67d29ab7e97fd253ull},  // 60 ZoomScatter
    {{0x6e27b59cf85f9599ull, 0x5abb7d7707f54a1bull, 0x10bb7da433dcaa19ull}, 0xd45788d244737845ull},  // 61 RotateBlocks2
    {{0xeefd72eabc68ed99ull, 0xdfbdb8051bb8879aull, 0x9e9d8c35f29f2f63ull}, 0xa51dd7e7c82d7114ull},  // 62 RotateBlocks4
    {{0xfc7021bf451110d9ull, 0xd072ecaf0e0fa691ull, 0x8253e8e1670ab7d4ull}, 0xf3aafc44fc203880ull},  // 63 RotateBlocks8
    {{0xbc458f620990b070ull, 0x873f1046d568dc37ull, 0x0aad0207cbf4e931ull}, 0x09daa5123fb768c6ull},  // 64 RotateBurst
    {{0x4f861e171cc52244ull, 0x7e02fcb03ce33eb5ull, 0xe20400847c497591ull}, 0xe941598bd039cceaull},  // 65 RiseCells8
    {{0x2b89451e05de8498ull, 0x27e54f499823a4afull, 0x84bcb2cb549ba1d1ull}, 0x0aabc9d97942845bull},  // 66 RiseCells16
    {{0xf4d7504bab252ff4ull, 0x9b268c4666e8c6d4ull, 0x44b9c67db21797aeull}, 0x2a5deb18718d3571ull},  // 67 JitterSettle
    {{0x5bd252de3965a8e7ull, 0xe3e25521f28889ddull, 0x23d913d34fefb651ull}, 0x1665b1a912a19e0bull},  // 68 JitterRise
    {{0x285f15e50fbf4383ull, 0x658125d45b288383ull, 0x50ad5f1ccc8c4383ull}, 0xc2e61c0b1c9ae6b1ull},  // 69 MosaicFade
    {{0x150632eebaf43f53ull, 0x150632eebaf43f53ull, 0x150632eebaf43f53ull}, 0xd01f10343ddc03b8ull},  // 70 NegativeFlash
    {{0x4d05107df729a280ull, 0x3f981e5b3d4c7fb5ull, 0x44e9929032c98e9dull}, 0xb1ae2bf82fc320a9ull},  // 71 StripWipeH 16 left
    {{0xf86a5d88cbddc7aaull, 0x69035b7804f969a5ull, 0x0d6996663e769cfbull}, 0xcd49816e91d51cbaull},  // 72 StripWipeH 16 right
    {{0xf2fbc90d16fb47adull, 0x9c5e73008d1c9c65ull, 0x00b6be22a3a24300ull}, 0xe2782d8309fdd8faull},  // 73 StripWipeH 8 left
    {{0x45204913ce628dacull, 0xa16deb547d9c2f31ull, 0xa2b21e2ea9f4d343ull}, 0x06aa3cfaa52b672cull},  // 74 StripWipeH 8 right
    {{0xdc78722863ddac20ull, 0xcc93afa154d542eeull, 0x7459c5a8d6c14e6full}, 0x5e5e39d8d374fa92ull},  // 75 StripWipeV 16 top
    {{0x6f3531cb63432140ull, 0x6e7360be03d2ca68ull, 0x5414f75232c64dc7ull}, 0x43ababd901fb09c0ull},  // 76 StripWipeV 16 bottom
    {{0xd2d6297469105801ull, 0x0212ecbd14f4366bull, 0x48c3f7dad50329a1ull}, 0xd6c090ff27d511d1ull},  // 77 StripWipeV 8 top
    {{0x7b98d09f1e6e7fc2ull, 0x8bd0ff2c1eb53c94ull, 0xd05259e406d70881ull}, 0xce77ac5cae850dd3ull},  // 78 StripWipeV 8 bottom
    {{0xb1d8a1521eda3363ull, 0x3169aba141a8fce3ull, 0xeebd5a5116e95713ull}, 0x1910d3b963cc721dull},  // 79 EdgeSmearWipeH right
    {{0x8c75024aaad25f83ull, 0x0b8abdf81a4bdc73ull, 0x6d427e30c3cd02f3ull}, 0xe3e7ce8a867e3871ull},  // 80 EdgeSmearWipeH left
    {{0x1d2d72c9400ee283ull, 0x2ce61d204cf0d183ull, 0x6725921d56ffde43ull}, 0xfa071efdb22826d5ull},  // 81 EdgeSmearWipeV bottom
    {{0x89efcb24c0f5aa13ull, 0xcc61b45b223a1813ull, 0x036fd25b2e5d2613ull}, 0x1d4e16a5fe4e853cull},  // 82 EdgeSmearWipeV top
};
